#include "DocumentBytes.h"

#include "Rtf.h"
#include "Win1251.h"

#include <QByteArrayView>
#include <QString>
#include <QTextDocument>

namespace {

// Moves the characters of Text down over its CRs: CR LF becomes LF, a lone
// CR becomes LF. One pass; the text shrinks in place.
void DropCarriageReturns(QString& Text)
{
    const qsizetype n = Text.size();
    qsizetype at = Text.indexOf(QLatin1Char('\r'));
    if (at < 0)
        return;
    QChar* d = Text.data();
    qsizetype to = at;
    for (; at < n; ++at) {
        const QChar c = d[at];
        if (c != QLatin1Char('\r'))
            d[to++] = c;
        else if (at + 1 >= n || d[at + 1] != QLatin1Char('\n'))
            d[to++] = QLatin1Char('\n');
    }
    Text.truncate(to);
}

} // namespace

void ReadDocumentBytes(const QByteArray& Data, QTextDocument& Doc)
{
    if (ReadRtf(Data, Doc) == RtfLoad::Loaded)
        return;
    QString text = QByteArrayView(Data).isValidUtf8()
        ? QString::fromUtf8(Data)
        : AnsiToQString(std::string_view(Data.constData(), static_cast<size_t>(Data.size())));
    DropCarriageReturns(text);
    Doc.setPlainText(text);
}
