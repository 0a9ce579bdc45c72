#include "DocumentBytes.h"

#include "EditorText.h"
#include "Rtf.h"
#include "Win1251.h"

#include <QByteArrayView>
#include <QString>
#include <QTextCursor>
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

// What QTextDocument::setPlainText does, a piece of whole lines at a time
// with the progress told after each: the same blocks, text and formats.
void SetPlainTextInPieces(QTextDocument& Doc, const QString& Text, const TReadProgress& Progress)
{
    constexpr qsizetype kPiece = 1 << 16;
    const bool undo = Doc.isUndoRedoEnabled();
    Doc.setUndoRedoEnabled(false);
    Doc.clear();
    QTextCursor cursor(&Doc);
    cursor.beginEditBlock();
    for (qsizetype at = 0; at < Text.size();) {
        // A piece ends after a line feed, so that no line is split.
        const qsizetype feed = Text.size() - at > kPiece ? Text.indexOf(QLatin1Char('\n'), at + kPiece - 1) : -1;
        const qsizetype next = feed < 0 ? Text.size() : feed + 1;
        cursor.insertText(at == 0 && next == Text.size() ? Text : Text.sliced(at, next - at));
        at = next;
        if (Progress)
            Progress(static_cast<double>(at) / static_cast<double>(Text.size()));
    }
    cursor.endEditBlock();
    Doc.setUndoRedoEnabled(undo);
}

// Every LF of Text as LineEnd, in one pass.
QByteArray WithLineEnds(const QByteArray& Text, const QByteArray& LineEnd)
{
    if (LineEnd == "\n")
        return Text;
    QByteArray out;
    out.reserve(Text.size() + Text.count('\n') * (LineEnd.size() - 1));
    for (const char c : Text) {
        if (c == '\n')
            out += LineEnd;
        else
            out += c;
    }
    return out;
}

} // namespace

TDocumentFormat ReadDocumentBytes(const QByteArray& Data, QTextDocument& Doc, const TReadProgress& Progress)
{
    if (ReadRtf(Data, Doc, Progress) == RtfLoad::Loaded)
        return {};
    TDocumentFormat format;
    format.PlainText = true;
    format.Utf8 = QByteArrayView(Data).isValidUtf8();
    format.Bom = format.Utf8 && Data.startsWith("\xEF\xBB\xBF");
    QString text = format.Utf8
        ? QString::fromUtf8(Data)
        : AnsiToQString(std::string_view(Data.constData(), static_cast<size_t>(Data.size())));
    // The file's first line end is the one it is written back with.
    if (const qsizetype cr = Data.indexOf('\r'), lf = Data.indexOf('\n'); cr >= 0 && (lf < 0 || cr < lf))
        format.LineEnd = lf == cr + 1 ? QByteArray("\r\n") : QByteArray("\r");
    DropCarriageReturns(text);
    SetPlainTextInPieces(Doc, text, Progress);
    return format;
}

QByteArray PlainTextBytes(const QTextDocument& Doc, TDocumentFormat& Format)
{
    const QString text = EditorPlainText(Doc);
    if (!Format.Utf8 && !FitsWin1251(text))
        Format.Utf8 = true;
    QByteArray bytes;
    if (Format.Utf8) {
        // Qt reads a byte order mark as no character; it goes back where it was.
        bytes = (Format.Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    } else {
        const std::string ansi = QStringToAnsi(text);
        bytes = QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size()));
    }
    return WithLineEnds(bytes, Format.LineEnd);
}
