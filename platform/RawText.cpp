#include "RawText.h"

#include <QTextDocument>
#include <QtGui/private/qtextdocument_p.h>

void ForEachRawTextPiece(const QTextDocument& Document, const std::function<void(QStringView)>& Piece)
{
    // The fragments in document order point into the buffer; the buffer ends
    // with the last paragraph's end, which the raw text leaves out. Fragments
    // that follow each other in the buffer too (a text read or typed in one
    // go) are handed on as one piece.
    const QTextDocumentPrivate* d = QTextDocumentPrivate::get(&Document);
    const QString buffer = d->buffer();
    qsizetype left = static_cast<qsizetype>(d->length()) - 1;
    qsizetype runStart = 0, runSize = 0;
    for (auto it = d->begin(); it != d->end() && left > 0; ++it) {
        const QTextFragmentData* fragment = *it;
        const qsizetype at = fragment->stringPosition;
        const qsizetype n = std::min<qsizetype>(fragment->size_array[0], left);
        left -= n;
        if (at != runStart + runSize) {
            if (runSize)
                Piece(QStringView(buffer).sliced(runStart, runSize));
            runStart = at;
            runSize = 0;
        }
        runSize += n;
    }
    if (runSize)
        Piece(QStringView(buffer).sliced(runStart, runSize));
}
