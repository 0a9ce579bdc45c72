#pragma once
// The editor's document layout: paragraphs one under another in the root
// frame, each laid out when it is first needed or when it changes, never all
// of them after an edit.
//
// Each paragraph's height (its lines and the space above it) is kept in an
// index of chunks with their sums, so that an edit updates the heights in
// time independent of the document's size, and painting and hit tests find
// the first paragraph below a point by a search. Positions are doubles: a
// document of millions of lines keeps its true heights to its end.
//
// A paragraph not yet laid out counts with an estimate (its characters at
// the average width of the default font, in lines of the default font's
// height); laid out, it counts with its true height. A document of more than
// SyncLength characters is laid out where it is needed (the place shown, an
// edit, the caret) and otherwise in steps between events, each a few
// milliseconds long, from top to bottom; a shorter one is laid out whole at
// once.
//
// What a paragraph shows is what the text engine's own layout shows: block
// margins collapsing between paragraphs, indents, alignment, list markers,
// wrapping at the page width or not at all, the selection and the caret;
// only a run of more than a few dozen combining marks, which no real text
// has, is shaped in pieces (BlockLayout.cpp says why).
// Frames inside the root frame (tables) are laid out as the paragraphs they
// hold, one under another; inline objects take no room.
//
// A paragraph's lines stay in its QTextLayout; its shaped text (glyphs and
// character attributes, some 40 bytes a character) is shaped again for each
// painting and caret query, and freed after painting. Long paragraphs keep
// theirs between paintings, so that those do not shape all of them each
// time, as long as the characters kept, counted from the paragraph used
// last, stay within a budget: the one used longest ago lets its go when the
// budget is full. The caret's paragraph (the one whose place was asked for
// last), or with none known the one used last, keeps its shaped text however
// long it is: the text engine answers every caret query (the blink, a move)
// from the whole paragraph's shaped text.
//
// A paragraph longer than the sliced length is painted and hit through a
// slice: a layout of the text of the lines in view alone, broken into the
// same lines at the same places, kept until the lines in view or the
// document change. So painting and pointing need none of its own shaped
// text, which it keeps only while it is the caret's. Where a slice's lines
// do not come out as the paragraph's, the paragraph's own layout paints.
#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QString>
#include <QTextLayout>

#include "ListPieces.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QTextBlock;
class QTextList;
class QTextListFormat;

class TBlockLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit TBlockLayout(QTextDocument* Doc);

    // Documents of at most this many characters are laid out whole at once.
    static constexpr int SyncLength = 200000;
    // Paragraphs of more characters than this keep their shaped text, within
    // the budget.
    static constexpr int KeptLength = 16384;
    // The characters of the paragraphs that keep their shaped text, at most.
    static constexpr int64_t DefaultShapedBudget = 2000000;
    void SetShapedBudget(int64_t Characters);
    // Paragraphs of more characters than this are painted and hit through
    // slices.
    static constexpr int DefaultSlicedLength = 1000000;
    void SetSlicedLength(int Characters);
    // The paintings of sliced paragraphs by their own layout, where the
    // slice's lines came out otherwise or could not be made.
    int64_t PaintedWhole() const { return paintedWhole_; }
    // The characters whose shaped text is kept now.
    int64_t ShapedKept() const;

    // The text of a numbered list's marker for the item at Index (from 0) of
    // a list of Format; by default the number from 1 and a full stop. A list
    // held in pieces (ListPieces.h) counts its items across them.
    using TMarkerText = std::function<QString(const QTextListFormat& Format, int Index)>;
    void SetMarkerText(TMarkerText Text);
    // The marker drawn before a numbered list's item; empty for a block that
    // is no such item.
    QString MarkerText(const QTextBlock& Block) const;

    // The line, from 0, that the block's first line is in the document; the
    // lines of paragraphs not yet laid out are counted by estimate.
    int64_t FirstLineOf(const QTextBlock& Block);
    // Lays the block out, if it is not laid out already, and places it.
    void EnsureLaidOut(const QTextBlock& Block);
    // Whether every paragraph is laid out at the present width.
    bool IsComplete() const;
    // Lays out what is left, all of it.
    void Complete();

    void draw(QPainter* Painter, const PaintContext& Context) override;
    int hitTest(const QPointF& Point, Qt::HitTestAccuracy Accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* Frame) const override;
    QRectF blockBoundingRect(const QTextBlock& Block) const override;

protected:
    void documentChanged(int From, int CharsRemoved, int CharsAdded) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    // One paragraph: the space above it (the larger of its top margin and the
    // bottom margin of the one before; none above the first), the height of
    // its lines, and their count.
    struct TEntry {
        double lead = 0;
        double text = 0;
        float top = 0, bottom = 0;
        int32_t lines = 1;
        bool exact = false;
        double Height() const { return lead + text; }
    };
    struct TChunk {
        std::vector<TEntry> entries;
        double height = 0;
        int64_t lines = 0;
        int exactCount = 0;
        void Sum();
    };
    struct TPlace {
        size_t chunk = 0, index = 0;
    };

    void Prefixes() const;
    void Invalidate(size_t C);
    int Count() const;
    TPlace Locate(int Number) const;
    TEntry& At(int Number);
    double TopOf(int Number) const;
    double TotalHeight() const;
    // The paragraph whose area (space above it included) holds Y, clamped.
    int NumberAt(double Y) const;
    // Replaces the entries from First, Old of them, by those of the blocks
    // First..First+New-1, estimated; the chunks it touches are cut anew.
    void Splice(int First, int Old, int New);
    void Rebuild();
    void FixChunk(size_t C);
    // The default font's line height and average character width, which
    // estimate the paragraphs not laid out.
    struct TDefaultLine {
        explicit TDefaultLine(const QFont& Font);
        double height = 0, charWidth = 0;
    };
    TEntry Estimate(const QTextBlock& Block, const TDefaultLine& Line) const;
    // How Block's lines are broken: the text option, and the room of a line
    // (the first one's indent taken in) between Left and Right.
    QTextOption OptionOf(const QTextBlock& Block) const;
    struct TRoom {
        qreal left = 0, right = 0;
    };
    TRoom RoomOf(const QTextBlock& Block, bool First) const;
    // Lays Block out at the present width; returns whether its height changed.
    bool LayOut(const QTextBlock& Block, int Number);
    bool LayOutInto(const QTextBlock& Block, TEntry& E);
    void Place(const QTextBlock& Block, int Number) const;
    qreal ListIndent(const QTextBlock& Block) const;
    void DrawBlock(QPainter* Painter, const PaintContext& Context, const QTextBlock& Block) const;
    // A slice of Block: its lines First..Last laid out apart on their text,
    // with a line more on either side where there is one (they give the
    // selection and the justification the context they have in the
    // paragraph).
    struct TSlice {
        int block = -1;  // the paragraph's position; < 0: none
        double width = 0;
        int first = 0, last = -1;  // the lines asked for
        int base = 0;              // the paragraph's line that is the slice's first
        int from = 0, to = 0;      // the slice's text in the paragraph
        bool toEnd = false;        // the slice reaches the paragraph's end
        std::unique_ptr<QTextLayout> layout;  // null: its lines came out otherwise
        bool Holds(int Line) const { return block >= 0 && Line >= first && Line <= last; }
    };
    bool Sliced(const QTextBlock& Block) const;
    TSlice MakeSlice(const QTextBlock& Block, int First, int Last) const;
    // Draws the lines of Block in the clip through its slice; false when it
    // cannot (no clip, a preedit, lines in view of more characters than a
    // slice holds, lines that come out otherwise).
    bool DrawSliced(QPainter* Painter, const PaintContext& Context, const QTextBlock& Block,
                    const QList<QTextLayout::FormatRange>& Selections, int Cursor) const;
    // Lays Block out if it is not laid out already, and places it; Caret:
    // the caret's machinery asks, so Block is the caret's paragraph.
    void Ready(const QTextBlock& Block, bool Caret);
    // The text of a numbered marker for Block, an item of List, whose format
    // is Format.
    QString NumberText(const QTextList& List, const QTextListFormat& Format, const QTextBlock& Block) const;
    void DrawListMarker(QPainter* Painter, const PaintContext& Context, const QTextBlock& Block,
                        const QTextCharFormat* Selection) const;
    // Lays out paragraphs from the first not laid out for about Budget ms.
    void LayOutSome(int BudgetMs);
    // Block was used: a long paragraph keeps its shaped text from now on,
    // and the paragraphs used longest ago let theirs go when the budget is
    // passed; a short one keeps it only when it is the one typed in.
    void Used(const QTextBlock& Block) const;
    void KeepWithinBudget() const;
    void LetGoOfShapedText(const QTextBlock& Block) const;
    void StopKeeping(int Position) const;
    void FollowKept(int From, int CharsRemoved, int CharsAdded);
    void Typed(const QTextBlock& Block);
    void ScheduleRest();
    void SizeMayHaveChanged();

    mutable std::vector<TChunk> chunks_;
    // Per chunk, the paragraphs, height and lines before it; valid_ of them
    // are up to date.
    mutable std::vector<int> numbers_;
    mutable std::vector<double> tops_;
    mutable std::vector<int64_t> lines_;
    mutable size_t valid_ = 0;
    mutable bool stale_ = true;  // the entries do not follow the document
    mutable double width_ = 0;   // the width the paragraphs are laid out at; < 0: no wrapping
    mutable double widest_ = 0;  // the widest line laid out, for a document that does not wrap
    mutable QSizeF reported_;    // the size last reported
    mutable int restFrom_ = 0;   // no paragraph before this one waits for its layout
    mutable QBasicTimer rest_;
    mutable QBasicTimer sizeTimer_;
    TMarkerText markerText_;
    // The lists of the paragraphs, told of each paragraph the index is told of.
    mutable TListNumbers lists_;
    // The paragraphs that keep their shaped text, by their positions, the
    // one used last at the end.
    struct TKept {
        int position = 0;
        int length = 0;
    };
    mutable std::vector<TKept> kept_;
    // The paragraph typed in last, when no longer than KeptLength: it keeps
    // its shaped text outside the budget, so that the caret placed after a
    // keystroke, the status bar's line and the paint reuse what the
    // keystroke's layout shaped. Position < 0: none.
    mutable TKept typed_ {-1, 0};
    int64_t shapedBudget_ = DefaultShapedBudget;
    int slicedLength_ = DefaultSlicedLength;
    // The position of the paragraph whose place was asked for last (the
    // caret's); < 0: none known.
    mutable int caret_ = -1;
    // The slice painted last.
    mutable TSlice slice_;
    // The bounds of the paragraph of many lines laid out last: the text
    // engine counts them over every line, at each paint and caret query.
    struct TBounds {
        const QTextLayout* layout = nullptr;
        QRectF rect;
    };
    TBounds bounds_;
    QRectF BoundsOf(const QTextLayout& Layout) const;
    mutable int64_t paintedWhole_ = 0;
};
