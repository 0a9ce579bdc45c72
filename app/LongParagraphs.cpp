/*
 * Finds the longest stretch of a paragraph between line-break opportunities, checks blocks around
 * an edited range for a stretch of at least LongParagraphLength, and picks the wrap mode from
 * that.
 */
#include "LongParagraphs.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <algorithm>

qsizetype LongestUnbreakableRun(QStringView Text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, Text);
    qsizetype longest = 0, from = 0;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        longest = std::max(longest, at - from);
        from = at;
    }
    return std::max(longest, Text.size() - from);
}

bool HasLongUnbreakableRun(const QTextBlock& First, const QTextBlock& Last, qsizetype From, qsizetype To)
{
    for (QTextBlock b = First; b.isValid(); b = b.next()) {
        // Only a block longer than LongParagraphLength can hold such a stretch, so shorter blocks
        // are not scanned.
        if (b.length() > LongParagraphLength) {
            const QString text = b.text();
            // The window reaches LongParagraphLength past the edited range on each side, clipped
            // to the block's text.
            const qsizetype begin = std::clamp<qsizetype>(From - b.position() - LongParagraphLength, 0, text.size());
            const qsizetype end = std::clamp<qsizetype>(To - b.position() + LongParagraphLength, 0, text.size());
            if (end - begin >= LongParagraphLength &&
                LongestUnbreakableRun(QStringView(text).sliced(begin, end - begin)) >= LongParagraphLength)
                return true;
        }
        // Last is checked before the loop stops, so it is included.
        if (b == Last)
            break;
    }
    return false;
}

QTextOption::WrapMode WrappingFor(const QTextDocument& Doc)
{
    return HasLongUnbreakableRun(Doc.begin(), Doc.lastBlock()) ? QTextOption::WrapAnywhere
                                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
}
