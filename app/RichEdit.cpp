#include "RichEdit.h"

#include "BlockLayout.h"
#include "EditorLayout.h"
#include "ListPieces.h"
#include "LongParagraphs.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextLayout>
#include <QTextList>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// More characters than a screen of the smallest text holds.
constexpr int TallDocumentLength = 200000;

// A copied selection, given as plain text, HTML and ODF like the text edit's
// own, each made when first asked for. HTML and ODF know no chains of list
// pieces: they are made from a copy whose pieces number on as one list.
class TSelectionData : public QMimeData {
public:
    explicit TSelectionData(QTextDocumentFragment Fragment) : fragment_(std::move(Fragment)) {}

    QStringList formats() const override
    {
        return {QStringLiteral("text/plain"), QStringLiteral("text/html"),
                QStringLiteral("application/vnd.oasis.opendocument.text")};
    }
    bool hasFormat(const QString& Format) const override { return formats().contains(Format); }

protected:
    QVariant retrieveData(const QString& Format, QMetaType Type) const override
    {
        if (Format == u"text/plain")
            return fragment_.toPlainText();
        QTextDocument& doc = Joined();
        if (Format == u"text/html")
            return doc.toHtml();
        if (Format == u"application/vnd.oasis.opendocument.text") {
            QBuffer buffer;
            QTextDocumentWriter writer(&buffer, "ODF");
            writer.write(&doc);
            return buffer.data();
        }
        return QMimeData::retrieveData(Format, Type);
    }

private:
    QTextDocument& Joined() const
    {
        if (!joined_) {
            joined_ = std::make_unique<QTextDocument>();
            QTextCursor(joined_.get()).insertFragment(fragment_);
            JoinListPiecesForOwnLayout(*joined_);
        }
        return *joined_;
    }

    QTextDocumentFragment fragment_;
    mutable std::unique_ptr<QTextDocument> joined_;
};

} // namespace

TRichEdit::TRichEdit(QWidget* Parent) : QTextEdit(Parent)
{
    // The margin goes into the empty document's frame as a change of its own,
    // which is neither to be undone nor counted as an edit.
    document()->setDocumentMargin(0);
    UseEditorLayout(*document());
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    connect(document(), &QTextDocument::modificationChanged, this, &TRichEdit::ModificationChanged);
    FollowLongParagraphs(document());
    // The margins around the formatting rectangle are painted like the text's ground.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSize TRichEdit::ClientSize() const
{
    const QMargins m = viewportMargins();
    return viewport()->size().grownBy(m);
}

QRect TRichEdit::FormattingRect() const
{
    const QMargins m = viewportMargins();
    return QRect(QPoint(m.left(), m.top()), viewport()->size());
}

void TRichEdit::SetFormattingRect(int Left, int Top, int Right, int Bottom)
{
    const QSize client = ClientSize();
    setViewportMargins(std::max(0, Left), std::max(0, Top), std::max(0, client.width() - Right),
                       std::max(0, client.height() - Bottom));
}

std::unique_ptr<QTextDocument> TRichEdit::NewDocument() const
{
    const QTextDocument& shown = *document();
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(shown.defaultFont());
    doc->setDefaultTextOption(shown.defaultTextOption());
    doc->setDocumentMargin(shown.documentMargin());
    doc->setIndentWidth(shown.indentWidth());
    doc->setUseDesignMetrics(shown.useDesignMetrics());
    doc->setDefaultCursorMoveStyle(shown.defaultCursorMoveStyle());
    doc->setUndoRedoEnabled(shown.isUndoRedoEnabled());
    doc->clearUndoRedoStacks();
    doc->setModified(false);
    return doc;
}

void TRichEdit::SetDocument(std::unique_ptr<QTextDocument> Doc)
{
    QTextDocument* old = document();
    // The first document belongs to the text edit, which frees it itself; the
    // ones handed over belong to this control.
    const bool ours = old->parent() == this;
    const bool wasModified = old->isModified();
    // Laid out once, at the editor's width and with the wrapping its
    // paragraphs need: a document whose page has no size is not laid out, so
    // neither the old one on its way out nor the new one before the editor
    // gives it its width.
    Doc->setPageSize(QSizeF(0, 0));
    UseEditorLayout(*Doc);
    if (const QTextOption::WrapMode wrap = WrappingFor(*Doc); wrap != wordWrapMode()) {
        old->setPageSize(QSizeF(0, 0));
        setWordWrapMode(wrap);
    }
    // A document longer than any screen holds gets the vertical scroll bar
    // once laid out; with the bar there from the start it is laid out once,
    // at the width it keeps, not without the bar and then again with it.
    const Qt::ScrollBarPolicy vertical = verticalScrollBarPolicy();
    const bool tall = vertical == Qt::ScrollBarAsNeeded && Doc->characterCount() > TallDocumentLength;
    if (tall)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Doc->setParent(this);
    setDocument(Doc.release());
    if (tall)
        setVerticalScrollBarPolicy(vertical);
    if (ours)
        delete old;
    connect(document(), &QTextDocument::modificationChanged, this, &TRichEdit::ModificationChanged);
    FollowLongParagraphs(document());
    if (document()->isModified() != wasModified)
        emit ModificationChanged(document()->isModified());
    // Qt hands the old caret's attributes on to the new caret, so that typing
    // at the start of the new text would take them; a fresh caret takes the
    // text's own. Qt reports the move while the caret still holds the old
    // ones, and not at all when the caret stays at 0.
    setTextCursor(QTextCursor(document()));
    emit cursorPositionChanged();
}

void TRichEdit::SetText(const QString& Text)
{
    std::unique_ptr<QTextDocument> doc = NewDocument();
    if (!Text.isEmpty()) {
        doc->setUndoRedoEnabled(false);
        doc->setPlainText(Text);
        doc->setUndoRedoEnabled(isUndoRedoEnabled());
        doc->setModified(false);
    }
    SetDocument(std::move(doc));
}

void TRichEdit::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Backspace && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        undo();
        Event->accept();
        return;
    }
    // Enter in an empty list item ends the list, and the text edit then drops
    // the caret's character format; the text typed next keeps it, as after
    // any other Enter.
    const QTextCursor before = textCursor();
    const bool endsList = (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && !before.hasSelection()
        && before.currentList() && before.block().length() == 1;
    const QTextCharFormat caret = before.charFormat();
    QTextEdit::keyPressEvent(Event);
    if (endsList && !textCursor().currentList() && textCursor().charFormat() != caret) {
        setCurrentCharFormat(caret);
        emit cursorPositionChanged();
    }
}

QMimeData* TRichEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    return new TSelectionData(QTextDocumentFragment(cursor));
}

// An edit that brings in a long unbreakable run (typed or pasted) switches
// the document to wrapping anywhere, once the edit is through.
void TRichEdit::FollowLongParagraphs(QTextDocument* Doc)
{
    connect(Doc, &QTextDocument::contentsChange, this, [this, Doc](int From, int, int Added) {
        if (Doc->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere)
            return;
        const QTextBlock first = Doc->findBlock(From);
        QTextBlock last = Doc->findBlock(From + Added);
        if (first == last && first.length() <= LongParagraphLength)
            return;
        if (!last.isValid())
            last = Doc->lastBlock();
        if (HasLongUnbreakableRun(first, last, From, From + Added))
            QTimer::singleShot(0, this, [this, Doc] {
                if (document() == Doc)
                    setWordWrapMode(QTextOption::WrapAnywhere);
            });
    });
}

TRichEdit::TLinePos TRichEdit::LineOfChar(int Position)
{
    QTextDocument* doc = document();
    const QTextBlock block = doc->findBlock(Position);
    TLinePos at {0, Position - block.position()};
    auto* layout = qobject_cast<TBlockLayout*>(doc->documentLayout());
    if (!layout || !block.isValid())
        return at;
    layout->EnsureLaidOut(block);
    at.Line = static_cast<int>(std::min<int64_t>(layout->FirstLineOf(block), std::numeric_limits<int>::max()));
    if (const QTextLayout* lines = block.layout(); lines && lines->lineCount() > 0) {
        const QTextLine line = lines->lineForTextPosition(at.Column);
        if (line.isValid()) {
            at.Line += line.lineNumber();
            at.Column -= line.textStart();
        }
    }
    return at;
}
