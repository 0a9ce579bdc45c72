#pragma once
// The document's raw text (what QTextDocument::toRawText gives: paragraphs
// separated by U+2029, no-break spaces kept) read straight from the document's
// own buffer, so that a long text is walked without a copy of the whole.
#include <QStringView>

#include <functional>

class QTextDocument;

// Hands the raw text to Piece in order, in pieces as the document stores them
// (a piece may end inside a character of two units). The views last only for
// the call.
void ForEachRawTextPiece(const QTextDocument& Document, const std::function<void(QStringView)>& Piece);
