#include "EditorText.h"

#include "RawText.h"
#include "Win1251.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

QString EditorPlainText(QStringView Text)
{
    QString s = Text.toString();
    for (QChar& c : s)
        if (IsLineBreak(c.unicode()))
            c = QLatin1Char('\n');
    return s;
}

// The raw text: the plain text of the document would turn a no-break space
// into a blank.
QString EditorPlainText(const QTextDocument& Document)
{
    return EditorPlainText(Document.toRawText());
}

std::string EditorAnsiText(QStringView Text)
{
    // Unit by unit, so that each half of a character beyond the BMP is a "?"
    // of its own and every later position stays the editor's.
    std::string out(static_cast<size_t>(Text.size()), '\0');
    const char16_t* src = Text.utf16();
    for (qsizetype i = 0; i < Text.size(); ++i)
        out[static_cast<size_t>(i)] = IsLineBreak(src[i]) ? '\n' : static_cast<char>(UnicodeToWin1251(src[i]));
    return out;
}

std::string EditorAnsiText(const QTextDocument& Document)
{
    return EditorAnsiText(Document.toRawText());
}

std::string FirstLineAnsi(const QTextDocument& Document, qsizetype MaxLength)
{
    const QString first = Document.firstBlock().text();
    const qsizetype lineEnd = first.indexOf(QChar::LineSeparator);
    const QStringView line = QStringView(first).left(lineEnd < 0 ? first.size() : lineEnd);
    return QStringToAnsi(line.left(MaxLength));
}

std::string SelectedAnsiText(const QTextCursor& Cursor)
{
    QString text = EditorPlainText(Cursor.selectedText());
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QStringToAnsi(text);
}

void FeedDocumentLines(const QTextDocument& Document, const std::function<void(std::string_view)>& Feed)
{
    // The raw text straight from the document's buffer, converted into pieces
    // of about kPiece bytes that are fed while they are in the cache: no copy
    // of the whole text is made.
    constexpr qsizetype kPiece = 1 << 16;
    // A piece is fed once it reaches kPiece bytes; one conversion adds at
    // most kPiece + 1 bytes to it, and all of them at most the text's length.
    const size_t room = static_cast<size_t>(std::min<qsizetype>(2 * kPiece + 1, Document.characterCount()));
    const std::unique_ptr<char[]> buffer(new char[room]);
    char* const piece = buffer.get();
    size_t used = 0;
    // The first unit of a character of two units that ends a stored piece:
    // converted with the unit after it, so that the character is one "?".
    char16_t pending = 0;
    const auto add = [&](QStringView Units) {
        used += QStringToAnsi(Units, piece + used, true);
        if (used >= static_cast<size_t>(kPiece)) {
            Feed(std::string_view(piece, used));
            used = 0;
        }
    };
    ForEachRawTextPiece(Document, [&](QStringView Text) {
        if (pending && !Text.isEmpty()) {
            const bool pair = Text.front().isLowSurrogate();
            const char16_t units[2] = {pending, Text.front().unicode()};
            add(QStringView(units, pair ? 2 : 1));
            Text = Text.sliced(pair ? 1 : 0);
            pending = 0;
        }
        if (!Text.isEmpty() && Text.back().isHighSurrogate()) {
            pending = Text.back().unicode();
            Text.chop(1);
        }
        while (!Text.isEmpty()) {
            qsizetype n = std::min(Text.size(), kPiece);
            // A pair stays whole; a first unit before anything else is a
            // character of its own.
            if (n < Text.size() && Text[n - 1].isHighSurrogate() && Text[n].isLowSurrogate())
                ++n;
            add(Text.first(n));
            Text = Text.sliced(n);
        }
    });
    if (pending)
        add(QStringView(&pending, 1));
    if (used)
        Feed(std::string_view(piece, used));
}

void DocumentLinesAnsi(const QTextDocument& Document, std::string& Out)
{
    Out.clear();
    FeedDocumentLines(Document, [&Out](std::string_view Piece) { Out += Piece; });
}

std::vector<std::string> DocumentLines(const QTextDocument& Document)
{
    return EditorLines(EditorAnsiText(Document));
}

std::vector<std::string> EditorLines(const std::string& Text)
{
    std::vector<std::string> lines;
    if (Text.empty())
        return lines;
    for (size_t start = 0;;) {
        const size_t end = Text.find('\n', start);
        lines.emplace_back(Text, start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}
