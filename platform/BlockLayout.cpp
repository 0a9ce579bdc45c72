#include "BlockLayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTimerEvent>
#include <QtGui/private/qtextengine_p.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Paragraphs per chunk of the index: the chunks an edit touches are cut anew
// into pieces of this size, a rest below a quarter of it joined to the piece
// before.
constexpr size_t kChunk = 512;
// The most characters a slice holds: a paragraph whose lines in view hold
// more (one not wrapped) is painted by its own layout.
constexpr int kSliceChars = 1 << 16;
// The steps of the layout between events, in milliseconds.
constexpr int kStepMs = 8;
// Laid out at once when a document is shown or changed in one go: about the
// paragraphs of a screen or two, the rest follows between events.
constexpr int kFirstMs = 30;
// The paragraphs an edit lays out at once; beyond them its paragraphs are
// estimated and follow between events.
constexpr int kEditBlocks = 256;

// The margins of the root frame: the document's margin, its border and padding.
struct TFrameBox {
    qreal left = 0, top = 0, right = 0, bottom = 0;
};

TFrameBox FrameBox(const QTextDocument& Doc)
{
    const QTextFrameFormat f = Doc.rootFrame()->frameFormat();
    const qreal edge = f.border() + f.padding();
    return {f.leftMargin() + edge, f.topMargin() + edge, f.rightMargin() + edge, f.bottomMargin() + edge};
}

// The alignment as it stands on the page: left and right swap in a
// right-to-left paragraph unless they are absolute.
Qt::Alignment VisualAlignment(Qt::LayoutDirection Direction, Qt::Alignment Alignment)
{
    if (Direction == Qt::RightToLeft && !(Alignment & Qt::AlignAbsolute)) {
        const Qt::Alignment horizontal = Alignment & (Qt::AlignLeft | Qt::AlignRight);
        if (horizontal == Qt::AlignLeft || horizontal == Qt::AlignRight)
            Alignment ^= Qt::AlignLeft | Qt::AlignRight;
    }
    return Alignment;
}

// The height a line advances the paragraph by.
qreal LineAdvance(const QTextLine& Line)
{
    return std::ceil(Line.ascent() + Line.descent() + std::max<qreal>(0, Line.leading()));
}

// The combining marks shaped together at most. Shaping a run of marks costs
// about the square of its length up to some thousands of marks, and beyond
// that per mark some fifteen times what other text costs, so one letter under
// millions of accents took seconds a megabyte. The text layout shapes each
// stretch of a format range apart: a longer run is cut by empty format
// ranges, which change nothing drawn, into pieces of this many marks, each
// shaped in bounded time. Real text puts a few marks on a letter and is never
// cut. In a cut run only the first piece's marks stand on their letter;
// wrapped anywhere, a run wider than the line may wrap between its pieces,
// where it would stand out past the edge whole.
constexpr int kMarkPiece = 32;

// Paragraphs of more lines keep their bounds from their layout on.
constexpr int kBoundsLines = 256;

// Layout's format ranges with those cutting Text's runs of marks, anew; the
// ranges of an input method's text being composed stay. Returns whether
// they changed.
bool CutMarkRuns(QStringView Text, QList<QTextLayout::FormatRange>& Formats)
{
    const qsizetype before = Formats.size();
    Formats.removeIf([](const QTextLayout::FormatRange& r) { return r.format.isEmpty(); });
    const bool removed = Formats.size() != before;
    bool added = false;
    const auto cut = [&](qsizetype From, qsizetype To) {
        if (From >= 0) {
            Formats.append({static_cast<int>(From), static_cast<int>(To - From), QTextCharFormat()});
            added = true;
        }
    };
    // The start of the run's present piece (below 0: it is its first), and
    // its marks so far.
    qsizetype piece = -1;
    int marks = 0;
    for (qsizetype i = 0; i < Text.size();) {
        char32_t c = Text[i].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < Text.size() && Text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(Text[i], Text[i + 1]);
            units = 2;
        }
        if (c < 0x300 || !QChar::isMark(c)) {
            cut(piece, i);
            piece = -1;
            marks = 0;
        } else if (++marks > kMarkPiece) {
            cut(piece, i);
            piece = i;
            marks = 1;
        }
        i += units;
    }
    cut(piece, Text.size());
    return removed || added;
}

// Lays Line out in Width. When Wrapping, a line that does not fit is broken
// anywhere, as the text engine's own layout does; with WordOrAnywhere the
// lines after it keep to words.
void FitLine(QTextLayout& Layout, QTextLine& Line, QTextOption& Option, bool WordOrAnywhere, bool Wrapping,
             qreal Width)
{
    Line.setLeadingIncluded(true);
    Line.setLineWidth(Width);
    if (Line.naturalTextWidth() > Width && Wrapping) {
        if (WordOrAnywhere) {
            Option.setWrapMode(QTextOption::WrapAnywhere);
            Layout.setTextOption(Option);
        }
        Line.setLineWidth(Width);
        if (Line.naturalTextWidth() > Width)
            Line.setLineWidth(std::max<qreal>(Line.naturalTextWidth(), Width));
        if (WordOrAnywhere) {
            Option.setWrapMode(QTextOption::WordWrap);
            Layout.setTextOption(Option);
        }
    }
}

// The first line of Layout for which Past holds (it holds from some line on
// to the last), else the last line.
template <typename TPast>
int FirstLineWhere(const QTextLayout& Layout, TPast Past)
{
    int low = 0, high = Layout.lineCount() - 1;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (Past(Layout.lineAt(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// The line of Layout that holds the character at Position: the first that
// ends after it, else the last.
int LineOfPosition(const QTextLayout& Layout, int Position)
{
    return FirstLineWhere(Layout, [Position](const QTextLine& Line) {
        return Position < Line.textStart() + Line.textLength();
    });
}

// The line of Layout whose height holds Y, or the nearest.
int LineAtY(const QTextLayout& Layout, qreal Y)
{
    return FirstLineWhere(Layout, [Y](const QTextLine& Line) { return Y < Line.y() + Line.height(); });
}

} // namespace

void TBlockLayout::TChunk::Sum()
{
    height = 0;
    lines = 0;
    exactCount = 0;
    for (const TEntry& e : entries) {
        height += e.Height();
        lines += e.lines;
        exactCount += e.exact;
    }
}

TBlockLayout::TBlockLayout(QTextDocument* Doc) : QAbstractTextDocumentLayout(Doc)
{
    setProperty("cursorWidth", 1);
}

void TBlockLayout::SetMarkerText(TMarkerText Text)
{
    markerText_ = std::move(Text);
}

QString TBlockLayout::MarkerText(const QTextBlock& Block) const
{
    const auto* list = qobject_cast<QTextList*>(document()->objectForFormat(Block.blockFormat()));
    if (!list)
        return QString();
    const QTextListFormat lf = list->format();
    switch (lf.style()) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        return NumberText(*list, lf, Block);
    default:
        return QString();
    }
}

QString TBlockLayout::NumberText(const QTextList& List, const QTextListFormat& Format, const QTextBlock& Block) const
{
    const int index = lists_.Index(List, Block);
    if (index < 0)
        return QString();
    return markerText_ ? markerText_(Format, index) : QString::number(index + 1) + u'.';
}

void TBlockLayout::SetShapedBudget(int64_t Characters)
{
    shapedBudget_ = Characters;
    KeepWithinBudget();
}

void TBlockLayout::SetSlicedLength(int Characters)
{
    slicedLength_ = Characters;
    slice_ = {};
}

int64_t TBlockLayout::ShapedKept() const
{
    int64_t sum = typed_.position < 0 ? 0 : typed_.length;
    for (const TKept& k : kept_)
        sum += k.length;
    return sum;
}

// ---- the shaped text kept

void TBlockLayout::Used(const QTextBlock& Block) const
{
    QTextLayout* tl = Block.layout();
    const int length = Block.length();
    if (length <= KeptLength) {
        tl->setCacheEnabled(typed_.position >= 0 && Block.position() == typed_.position);
        return;
    }
    const int at = Block.position();
    const auto found = std::find_if(kept_.begin(), kept_.end(), [at](const TKept& k) { return k.position == at; });
    if (found != kept_.end())
        kept_.erase(found);
    // The caret's paragraph (with no caret known, the one used last) keeps
    // its shaped text even beyond the budget (KeepWithinBudget): the caret's
    // place is asked at every blink and move, and shaping a paragraph of
    // millions of characters anew each time would keep the processor busy.
    tl->setCacheEnabled(true);
    kept_.push_back({at, length});
    KeepWithinBudget();
}

// The long paragraphs used longest ago let go of their shaped text until the
// rest fits the budget; the caret's keeps its own, or with no caret known
// the one used last.
void TBlockLayout::KeepWithinBudget() const
{
    int64_t sum = 0;
    for (const TKept& k : kept_)
        sum += k.length;
    const int keep = caret_ >= 0 ? caret_ : (kept_.empty() ? -1 : kept_.back().position);
    for (size_t i = 0; i < kept_.size() && sum > shapedBudget_;) {
        if (kept_[i].position == keep) {
            ++i;
            continue;
        }
        const TKept oldest = kept_[i];
        kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
        sum -= oldest.length;
        LetGoOfShapedText(document()->findBlock(oldest.position));
    }
}

// The shaped text is freed as a painting of a layout that does not keep it
// frees it at the end; the lines stay.
void TBlockLayout::LetGoOfShapedText(const QTextBlock& Block) const
{
    if (!Block.isValid())
        return;
    QTextLayout* tl = Block.layout();
    if (!tl->cacheEnabled())
        return;
    tl->setCacheEnabled(false);
    tl->engine()->freeMemory();
}

// The paragraph at Position, where there is one, no longer keeps its shaped
// text from its next layout on.
void TBlockLayout::StopKeeping(int Position) const
{
    if (Position < document()->characterCount())
        document()->findBlock(Position).layout()->setCacheEnabled(false);
}

// The positions of the paragraphs kept follow an edit; those it touched are
// let go of, as they are laid out again.
void TBlockLayout::FollowKept(int From, int CharsRemoved, int CharsAdded)
{
    for (size_t i = 0; i < kept_.size();) {
        TKept& k = kept_[i];
        // A paragraph starting where the change ends took the text typed
        // at its start, or joined the one before when its separator went.
        if (k.position > From + CharsRemoved) {
            k.position += CharsAdded - CharsRemoved;
        } else if (k.position + k.length > From) {
            const int at = k.position < From ? k.position : From;
            kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
            StopKeeping(at);
            continue;
        }
        ++i;
    }
    // The caret's paragraph follows; one whose start the edit touched is
    // known again when its place is asked for.
    if (caret_ > From + CharsRemoved)
        caret_ += CharsAdded - CharsRemoved;
    else if (caret_ > From)
        caret_ = -1;
    if (typed_.position > From + CharsRemoved) {
        typed_.position += CharsAdded - CharsRemoved;
    } else if (typed_.position >= 0 && typed_.position + typed_.length > From) {
        const int at = std::min(typed_.position, From);
        typed_ = {-1, 0};
        StopKeeping(at);
    }
}

// Block is the one typed in: a short one keeps its shaped text from its next
// layout on, and the one typed in before lets go of its own.
void TBlockLayout::Typed(const QTextBlock& Block)
{
    const int at = Block.position();
    if (typed_.position >= 0 && typed_.position != at) {
        const TKept old = typed_;
        typed_ = {-1, 0};
        const QTextBlock before = document()->findBlock(old.position);
        const bool kept = std::any_of(kept_.begin(), kept_.end(), [&](const TKept& k) { return k.position == old.position; });
        if (!kept && before.position() == old.position)
            LetGoOfShapedText(before);
    }
    if (Block.length() <= KeptLength)
        typed_ = {at, Block.length()};
}

// ---- the index

// The sums before each chunk, brought up to date from the first chunk that
// changed: an edit near the end recomputes little, one near the start walks
// the chunks' sums once, whatever is asked after it.
void TBlockLayout::Prefixes() const
{
    const size_t n = chunks_.size();
    valid_ = std::min(valid_, n + 1);
    numbers_.resize(n + 1);
    tops_.resize(n + 1);
    lines_.resize(n + 1);
    if (valid_ == 0) {
        numbers_[0] = 0;
        tops_[0] = 0;
        lines_[0] = 0;
        valid_ = 1;
    }
    for (size_t c = valid_ - 1; c < n; ++c) {
        numbers_[c + 1] = numbers_[c] + static_cast<int>(chunks_[c].entries.size());
        tops_[c + 1] = tops_[c] + chunks_[c].height;
        lines_[c + 1] = lines_[c] + chunks_[c].lines;
    }
    valid_ = n + 1;
}

void TBlockLayout::Invalidate(size_t C)
{
    valid_ = std::min(valid_, C + 1);
}

int TBlockLayout::Count() const
{
    Prefixes();
    return numbers_.back();
}

TBlockLayout::TPlace TBlockLayout::Locate(int Number) const
{
    Prefixes();
    const size_t n = chunks_.size();
    Number = std::max(0, Number);
    const size_t c = static_cast<size_t>(std::upper_bound(numbers_.begin() + 1, numbers_.end(), Number) -
                                         (numbers_.begin() + 1));
    if (c >= n)
        return {n, 0};
    return {c, static_cast<size_t>(Number - numbers_[c])};
}

TBlockLayout::TEntry& TBlockLayout::At(int Number)
{
    const TPlace p = Locate(Number);
    return chunks_[p.chunk].entries[p.index];
}

double TBlockLayout::TopOf(int Number) const
{
    const TPlace p = Locate(Number);
    if (p.chunk >= chunks_.size())
        return tops_.back();
    double y = tops_[p.chunk];
    for (size_t i = 0; i < p.index; ++i)
        y += chunks_[p.chunk].entries[i].Height();
    return y;
}

double TBlockLayout::TotalHeight() const
{
    Prefixes();
    return tops_.back();
}

int TBlockLayout::NumberAt(double Y) const
{
    Prefixes();
    const size_t n = chunks_.size();
    if (n == 0)
        return 0;
    size_t c = static_cast<size_t>(std::upper_bound(tops_.begin() + 1, tops_.end(), Y) - (tops_.begin() + 1));
    c = std::min(c, n - 1);
    while (c > 0 && chunks_[c].entries.empty())
        --c;
    double y = tops_[c];
    const std::vector<TEntry>& entries = chunks_[c].entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        y += entries[i].Height();
        if (Y < y || i + 1 == entries.size())
            return numbers_[c] + static_cast<int>(i);
    }
    return std::max(0, numbers_[c] - 1);
}

// The leads of chunk C's paragraphs and of the one after it, and the sums.
void TBlockLayout::FixChunk(size_t C)
{
    if (C >= chunks_.size())
        return;
    Invalidate(C);
    const TEntry* previous = nullptr;
    for (size_t k = C; k-- > 0 && !previous;)
        if (!chunks_[k].entries.empty())
            previous = &chunks_[k].entries.back();
    for (TEntry& e : chunks_[C].entries) {
        e.lead = previous ? std::max<double>(e.top, previous->bottom) : 0;
        previous = &e;
    }
    chunks_[C].Sum();
    if (C + 1 < chunks_.size() && !chunks_[C + 1].entries.empty() && previous) {
        TEntry& next = chunks_[C + 1].entries.front();
        const double lead = std::max<double>(next.top, previous->bottom);
        if (lead != next.lead) {
            next.lead = lead;
            chunks_[C + 1].Sum();
        }
    }
}

TBlockLayout::TDefaultLine::TDefaultLine(const QFont& Font)
{
    const QFontMetricsF metrics(Font);
    height = std::ceil(metrics.ascent() + metrics.descent() + std::max<qreal>(0, metrics.leading()));
    charWidth = metrics.averageCharWidth();
}

TBlockLayout::TEntry TBlockLayout::Estimate(const QTextBlock& Block, const TDefaultLine& Line) const
{
    const QTextBlockFormat bf = Block.blockFormat();
    TEntry e;
    e.top = static_cast<float>(bf.topMargin());
    e.bottom = static_cast<float>(bf.bottomMargin());
    const double line = Line.height;
    double lines = 1;
    if (width_ > 0) {
        const double room = width_ - bf.leftMargin() - bf.rightMargin() - ListIndent(Block);
        const double text = static_cast<double>(std::max(0, Block.length() - 1)) * Line.charWidth;
        if (room > 1)
            lines = std::max(1.0, std::ceil(text / room));
    }
    e.lines = static_cast<int32_t>(std::min<double>(lines, std::numeric_limits<int32_t>::max()));
    e.text = lines * line;
    return e;
}

void TBlockLayout::Splice(int First, int Old, int New)
{
    std::vector<TEntry> added;
    added.reserve(static_cast<size_t>(New));
    QTextBlock b = document()->findBlockByNumber(First);
    const bool noted = lists_.Note(b, New);
    lists_.Changed(Old == 1 && New == 1 && !noted);
    const TDefaultLine line(document()->defaultFont());
    for (int i = 0; i < New && b.isValid(); ++i, b = b.next())
        added.push_back(Estimate(b, line));
    if (chunks_.empty())
        chunks_.emplace_back();
    TPlace p = Locate(First);
    if (p.chunk == chunks_.size()) {
        p.chunk = chunks_.size() - 1;
        p.index = chunks_[p.chunk].entries.size();
    }
    Invalidate(p.chunk);
    // Out with the old entries, which may reach over several chunks.
    size_t c = p.chunk, i = p.index;
    for (int left = Old; left > 0 && c < chunks_.size();) {
        std::vector<TEntry>& e = chunks_[c].entries;
        const size_t take = std::min<size_t>(static_cast<size_t>(left), e.size() - i);
        e.erase(e.begin() + static_cast<std::ptrdiff_t>(i), e.begin() + static_cast<std::ptrdiff_t>(i + take));
        left -= static_cast<int>(take);
        if (left > 0) {
            ++c;
            i = 0;
        }
    }
    std::vector<TEntry>& into = chunks_[p.chunk].entries;
    into.insert(into.begin() + static_cast<std::ptrdiff_t>(p.index), added.begin(), added.end());
    // The chunks touched are cut anew: none empty, none over twice the size,
    // a small rest joined to the piece before it.
    const size_t last = std::min(c, chunks_.size() - 1);
    std::vector<TEntry> all;
    for (size_t k = p.chunk; k <= last; ++k)
        all.insert(all.end(), chunks_[k].entries.begin(), chunks_[k].entries.end());
    std::vector<TChunk> middle;
    for (size_t from = 0; from < all.size();) {
        size_t to = std::min(all.size(), from + kChunk);
        if (all.size() - to < kChunk / 4)
            to = all.size();
        TChunk piece;
        piece.entries.assign(all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to));
        piece.Sum();
        middle.push_back(std::move(piece));
        from = to;
    }
    const auto begin = chunks_.begin() + static_cast<std::ptrdiff_t>(p.chunk);
    const auto at = chunks_.erase(begin, chunks_.begin() + static_cast<std::ptrdiff_t>(last + 1));
    chunks_.insert(at, std::make_move_iterator(middle.begin()), std::make_move_iterator(middle.end()));
    if (chunks_.empty())
        chunks_.emplace_back();
    for (size_t k = p.chunk; k < p.chunk + std::max<size_t>(1, middle.size()); ++k)
        FixChunk(k);
    restFrom_ = std::min(restFrom_, First);
}

void TBlockLayout::Rebuild()
{
    const QTextDocument& doc = *document();
    const QSizeF page = doc.pageSize();
    const TFrameBox box = FrameBox(doc);
    width_ = page.width() < 0 ? -1 : std::max<qreal>(0, page.width() - box.left - box.right);
    widest_ = 0;
    chunks_.clear();
    slice_ = {};
    if (caret_ >= doc.characterCount())
        caret_ = -1;
    // Laid out again, each paragraph is kept or not anew.
    for (const TKept& k : kept_)
        StopKeeping(k.position);
    kept_.clear();
    if (typed_.position >= 0)
        StopKeeping(typed_.position);
    typed_ = {-1, 0};
    valid_ = 0;
    restFrom_ = 0;
    stale_ = false;
    lists_.Clear();
    Splice(0, 0, doc.blockCount());
}

// ---- laying out one paragraph

qreal TBlockLayout::ListIndent(const QTextBlock& Block) const
{
    const QTextBlockFormat bf = Block.blockFormat();
    qreal indent = bf.indent();
    if (const QTextObject* object = document()->objectForFormat(bf))
        indent += object->format().toListFormat().indent();
    return indent == 0 ? 0 : indent * document()->indentWidth();
}

bool TBlockLayout::LayOut(const QTextBlock& Block, int Number)
{
    const TPlace p = Locate(Number);
    const bool changed = LayOutInto(Block, chunks_[p.chunk].entries[p.index]);
    FixChunk(p.chunk);
    return changed;
}

QTextOption TBlockLayout::OptionOf(const QTextBlock& Block) const
{
    const QTextDocument& doc = *document();
    const QTextBlockFormat bf = Block.blockFormat();
    const Qt::LayoutDirection dir = Block.textDirection();
    QTextOption option = doc.defaultTextOption();
    option.setAlignment(VisualAlignment(dir, bf.alignment()));
    option.setTextDirection(dir);
    if (bf.nonBreakableLines() || width_ < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    option.setUseDesignMetrics(doc.useDesignMetrics());
    return option;
}

TBlockLayout::TRoom TBlockLayout::RoomOf(const QTextBlock& Block, bool First) const
{
    const QTextBlockFormat bf = Block.blockFormat();
    const Qt::LayoutDirection dir = Block.textDirection();
    const qreal indent = ListIndent(Block);
    TRoom room;
    room.left = bf.leftMargin() + (dir == Qt::RightToLeft ? 0 : indent);
    room.right = width_ < 0 ? qreal(std::numeric_limits<int>::max() / 256)
                            : width_ - bf.rightMargin() - (dir == Qt::RightToLeft ? indent : 0);
    if (First) {
        if (dir == Qt::LeftToRight)
            room.left += bf.textIndent();
        else
            room.right -= bf.textIndent();
    }
    return room;
}

bool TBlockLayout::LayOutInto(const QTextBlock& Block, TEntry& E)
{
    QTextLayout* tl = Block.layout();
    const QTextBlockFormat bf = Block.blockFormat();
    QTextOption option = OptionOf(Block);
    tl->setTextOption(option);
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    const qreal totalRight = bf.rightMargin() + (Block.textDirection() == Qt::RightToLeft ? ListIndent(Block) : 0);
    const TRoom firstRoom = RoomOf(Block, true), otherRoom = RoomOf(Block, false);

    // Set on the engine: the layout's own setter notes the paragraph as
    // changed in the document, and the next edit would be reported as
    // reaching from here to it.
    if (QList<QTextLayout::FormatRange> formats = tl->formats(); CutMarkRuns(Block.text(), formats))
        tl->engine()->setFormats(formats);
    Used(Block);
    qreal y = 0;
    tl->beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = tl->createLine();
        if (!line.isValid())
            break;
        const TRoom& room = first ? firstRoom : otherRoom;
        FitLine(*tl, line, option, wordOrAnywhere, width_ >= 0, room.right - room.left);
        line.setPosition(QPointF(room.left, y));
        y += LineAdvance(line);
        widest_ = std::max<double>(widest_, line.x() + line.naturalTextWidth() + totalRight);
    }
    tl->endLayout();
    if (tl->lineCount() > kBoundsLines)
        bounds_ = {tl, tl->boundingRect()};
    else if (bounds_.layout == tl)
        bounds_ = {};

    const bool changed = E.text != y || E.bottom != static_cast<float>(bf.bottomMargin()) ||
                         E.top != static_cast<float>(bf.topMargin());
    E.text = y;
    E.lines = std::max(1, tl->lineCount());
    E.top = static_cast<float>(bf.topMargin());
    E.bottom = static_cast<float>(bf.bottomMargin());
    E.exact = true;
    return changed;
}

QRectF TBlockLayout::BoundsOf(const QTextLayout& Layout) const
{
    return bounds_.layout == &Layout ? bounds_.rect : Layout.boundingRect();
}

void TBlockLayout::Place(const QTextBlock& Block, int Number) const
{
    const TFrameBox box = FrameBox(*document());
    const TPlace p = Locate(Number);
    const double lead = p.chunk < chunks_.size() ? chunks_[p.chunk].entries[p.index].lead : 0;
    Block.layout()->setPosition(QPointF(box.left, box.top + TopOf(Number) + lead));
}

void TBlockLayout::EnsureLaidOut(const QTextBlock& Block)
{
    Ready(Block, true);
}

void TBlockLayout::Ready(const QTextBlock& Block, bool Caret)
{
    if (!Block.isValid() || document()->pageSize().isNull())
        return;
    if (stale_)
        Rebuild();
    const int number = Block.blockNumber();
    if (number >= Count())
        return;
    if (Caret && caret_ != Block.position()) {
        // The paragraph the caret left lets go of its shaped text, past the
        // budget.
        caret_ = Block.position();
        KeepWithinBudget();
    }
    if (At(number).exact) {
        // A sliced paragraph is hit through its slice; the caret's uses its
        // own shaped text.
        if (Caret || !Sliced(Block))
            Used(Block);
    } else if (LayOut(Block, number)) {
        SizeMayHaveChanged();
    }
    Place(Block, number);
}

int64_t TBlockLayout::FirstLineOf(const QTextBlock& Block)
{
    if (stale_)
        Rebuild();
    const TPlace p = Locate(Block.blockNumber());
    if (p.chunk >= chunks_.size())
        return lines_.back();
    int64_t line = lines_[p.chunk];
    for (size_t i = 0; i < p.index; ++i)
        line += chunks_[p.chunk].entries[i].lines;
    return line;
}

bool TBlockLayout::IsComplete() const
{
    if (stale_)
        return false;
    for (const TChunk& c : chunks_)
        if (c.exactCount != static_cast<int>(c.entries.size()))
            return false;
    return true;
}

void TBlockLayout::Complete()
{
    if (document()->pageSize().isNull())
        return;
    if (stale_)
        Rebuild();
    LayOutSome(-1);
}

// Lays out the paragraphs from restFrom_ on that are not laid out, for about
// BudgetMs milliseconds (all of them with a negative budget).
void TBlockLayout::LayOutSome(int BudgetMs)
{
    QElapsedTimer clock;
    clock.start();
    bool changed = false, timeUp = false;
    int number = restFrom_;
    TPlace p = Locate(number);
    for (int step = 0; p.chunk < chunks_.size() && !timeUp; ++p.chunk, p.index = 0) {
        TChunk& chunk = chunks_[p.chunk];
        if (chunk.exactCount == static_cast<int>(chunk.entries.size())) {
            number += static_cast<int>(chunk.entries.size() - p.index);
            continue;
        }
        bool any = false;
        QTextBlock block = document()->findBlockByNumber(number);
        for (; p.index < chunk.entries.size() && block.isValid(); ++p.index, ++number, block = block.next()) {
            TEntry& e = chunk.entries[p.index];
            if (!e.exact) {
                changed |= LayOutInto(block, e);
                any = true;
            }
            if (BudgetMs >= 0 && (++step & 15) == 0 && clock.elapsed() >= BudgetMs) {
                ++number;
                timeUp = true;
                break;
            }
        }
        if (any)
            FixChunk(p.chunk);
    }
    restFrom_ = number;
    if (changed)
        SizeMayHaveChanged();
    ScheduleRest();
}

void TBlockLayout::ScheduleRest()
{
    if (IsComplete())
        rest_.stop();
    else if (!rest_.isActive())
        rest_.start(0, this);
}

void TBlockLayout::SizeMayHaveChanged()
{
    if (!sizeTimer_.isActive())
        sizeTimer_.start(0, this);
}

void TBlockLayout::timerEvent(QTimerEvent* Event)
{
    if (Event->timerId() == rest_.timerId()) {
        rest_.stop();
        if (!stale_) {
            if (restFrom_ >= Count())
                restFrom_ = 0;
            LayOutSome(kStepMs);
            emit update(QRectF(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
        }
    } else if (Event->timerId() == sizeTimer_.timerId()) {
        sizeTimer_.stop();
        const QSizeF size = documentSize();
        if (size != reported_) {
            reported_ = size;
            emit documentSizeChanged(size);
        }
    } else {
        QAbstractTextDocumentLayout::timerEvent(Event);
    }
}

// ---- following the document

void TBlockLayout::documentChanged(int From, int CharsRemoved, int CharsAdded)
{
    QTextDocument& doc = *document();
    const QSizeF page = doc.pageSize();
    const int length = doc.characterCount();
    const TFrameBox box = FrameBox(doc);
    const double width = page.width() < 0 ? -1 : std::max<qreal>(0, page.width() - box.left - box.right);
    FollowKept(From, CharsRemoved, CharsAdded);
    slice_ = {};
    if (page.isNull()) {
        stale_ = true;
        rest_.stop();
        return;
    }
    const double oldTotal = stale_ ? -1 : TotalHeight();
    int first = 0, changed = 0;
    if (stale_ || width != width_ || (From == 0 && CharsRemoved == 0 && CharsAdded == length) ||
        (From == 0 && CharsRemoved == CharsAdded && CharsAdded == length)) {
        Rebuild();
        changed = doc.blockCount();
    } else {
        const QTextBlock firstBlock = doc.findBlock(From);
        QTextBlock lastBlock = doc.findBlock(From + CharsAdded);
        if (!lastBlock.isValid())
            lastBlock = doc.lastBlock();
        first = firstBlock.isValid() ? firstBlock.blockNumber() : 0;
        changed = lastBlock.blockNumber() - first + 1;
        const int old = changed - (doc.blockCount() - Count());
        if (old < 0 || first + old > Count()) {
            Rebuild();
            first = 0;
            changed = doc.blockCount();
        } else {
            Splice(first, old, changed);
            if (changed <= kEditBlocks)
                Typed(lastBlock);
        }
    }
    // What was changed is laid out now, unless there is much of it: a short
    // document whole, a long one about its first screens or the edited
    // paragraphs.
    if (length <= SyncLength) {
        LayOutSome(-1);
    } else if (changed <= kEditBlocks) {
        QTextBlock b = doc.findBlockByNumber(first);
        for (int n = first; n < first + changed && b.isValid(); ++n, b = b.next())
            LayOut(b, n);
        ScheduleRest();
    } else {
        restFrom_ = first;
        LayOutSome(kFirstMs);
    }
    const double top = box.top + TopOf(first);
    const double total = TotalHeight();
    const double bottom = total == oldTotal ? box.top + TopOf(first + changed) : std::numeric_limits<int>::max();
    emit update(QRectF(0, top, std::numeric_limits<int>::max(), std::max(0.0, bottom - top)));
    const QSizeF size = documentSize();
    if (size != reported_) {
        reported_ = size;
        emit documentSizeChanged(size);
    }
}

// ---- geometry

int TBlockLayout::pageCount() const
{
    return 1;
}

QSizeF TBlockLayout::documentSize() const
{
    const QTextDocument& doc = *document();
    if (doc.pageSize().isNull())
        return QSizeF();
    if (stale_)
        const_cast<TBlockLayout*>(this)->Rebuild();
    const TFrameBox box = FrameBox(doc);
    const double width = std::max(width_, widest_) + box.left + box.right;
    return QSizeF(width, box.top + TotalHeight() + box.bottom);
}

QRectF TBlockLayout::frameBoundingRect(QTextFrame* Frame) const
{
    if (Frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF TBlockLayout::blockBoundingRect(const QTextBlock& Block) const
{
    if (!Block.isValid() || Block.document() != document() || document()->pageSize().isNull())
        return QRectF();
    const_cast<TBlockLayout*>(this)->Ready(Block, true);
    const QTextLayout* tl = Block.layout();
    QRectF rect = BoundsOf(*tl);
    rect.moveTopLeft(tl->position());
    return rect;
}

int TBlockLayout::hitTest(const QPointF& Point, Qt::HitTestAccuracy Accuracy) const
{
    QTextDocument& doc = *document();
    if (doc.pageSize().isNull())
        return -1;
    auto* self = const_cast<TBlockLayout*>(this);
    if (stale_)
        self->Rebuild();
    const TFrameBox box = FrameBox(doc);
    const QTextBlock block = doc.findBlockByNumber(NumberAt(Point.y() - box.top));
    if (!block.isValid())
        return -1;
    self->Ready(block, false);
    const QTextLayout* tl = block.layout();
    const QPointF p = Point - tl->position();
    if (tl->lineCount() == 0)
        return Accuracy == Qt::ExactHit ? -1 : block.position();
    const int number = LineAtY(*tl, p.y());
    const QTextLine line = tl->lineAt(number);
    if (Accuracy == Qt::ExactHit &&
        (p.y() < line.y() || p.y() >= line.y() + line.height() || p.x() < line.x() ||
         p.x() > line.x() + line.naturalTextWidth()))
        return -1;
    if (Sliced(block) && tl->preeditAreaText().isEmpty()) {
        // The slice painted last where it holds the line, with the lines
        // around it, else one of the line alone.
        const bool painted = slice_.block == block.position() && slice_.Holds(number) && slice_.layout;
        const TSlice own = painted ? TSlice() : MakeSlice(block, number, number);
        const TSlice& slice = painted ? slice_ : own;
        if (slice.layout) {
            const QTextLine piece = slice.layout->lineAt(number - slice.base);
            return block.position() + slice.from + piece.xToCursor(p.x());
        }
    }
    return block.position() + line.xToCursor(p.x());
}

// ---- painting

void TBlockLayout::draw(QPainter* Painter, const PaintContext& Context)
{
    QTextDocument& doc = *document();
    if (doc.pageSize().isNull())
        return;
    if (stale_)
        Rebuild();
    const TFrameBox box = FrameBox(doc);
    const QRectF clip = Context.clip.isValid() ? Context.clip : QRectF(QPointF(0, 0), documentSize());
    int number = NumberAt(clip.top() - box.top);
    double top = box.top + TopOf(number);
    bool changed = false;
    for (QTextBlock block = doc.findBlockByNumber(number); block.isValid() && top <= clip.bottom();
         block = block.next(), ++number) {
        // Paragraphs come into view faster than the steps between events
        // lay them out; their heights are reported after the painting.
        if (!At(number).exact)
            changed |= LayOut(block, number);
        const TEntry& e = At(number);
        block.layout()->setPosition(QPointF(box.left, top + e.lead));
        DrawBlock(Painter, Context, block);
        top += e.Height();
    }
    if (changed)
        SizeMayHaveChanged();
}

void TBlockLayout::DrawBlock(QPainter* Painter, const PaintContext& Context, const QTextBlock& Block) const
{
    const QTextLayout* tl = Block.layout();
    QRectF r = BoundsOf(*tl);
    r.translate(tl->position());
    if (Context.clip.isValid() && !r.intersects(Context.clip))
        return;
    const QTextBlockFormat bf = Block.blockFormat();
    if (const QBrush bg = bf.background(); bg != Qt::NoBrush) {
        QRectF contents = r;
        contents.setLeft(contents.left() + bf.leftMargin());
        Painter->fillRect(contents, bg);
    }
    QList<QTextLayout::FormatRange> selections;
    const int at = Block.position(), length = Block.length();
    const bool sliced = Sliced(Block);
    const QTextCharFormat* selection = nullptr;
    for (const Selection& range : Context.selections) {
        const int start = range.cursor.selectionStart() - at;
        const int end = range.cursor.selectionEnd() - at;
        if (start < length && end > 0 && end > start) {
            selections.append({start, end - start, range.format});
        } else if (range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   Block.contains(range.cursor.position())) {
            // The line found by its characters alone: a sliced paragraph's
            // own layout holds its lines, not its shaped text.
            if (tl->lineCount() > 0) {
                const QTextLine l = tl->lineAt(LineOfPosition(*tl, range.cursor.position() - at));
                selections.append({l.textStart(), std::max(1, l.textLength()), range.format});
            }
        }
        if (start <= 0 && end >= 1)
            selection = &range.format;
    }
    if (const QTextObject* object = document()->objectForFormat(bf);
        object && object->format().toListFormat().style() != QTextListFormat::ListStyleUndefined)
        DrawListMarker(Painter, Context, Block, selection);
    const QPen pen = Painter->pen();
    Painter->setPen(Context.palette.color(QPalette::Text));
    const int cursorAt = Context.cursorPosition >= at && Context.cursorPosition < at + length
                             ? Context.cursorPosition - at
                             : -1;
    if (!sliced || !DrawSliced(Painter, Context, Block, selections, cursorAt)) {
        paintedWhole_ += sliced;
        Used(Block);
        tl->draw(Painter, QPointF(), selections, Context.clip.isValid() ? Context.clip : QRectF());
        int cursor = Context.cursorPosition;
        if (cursorAt >= 0 || (cursor < -1 && !tl->preeditAreaText().isEmpty())) {
            cursor = cursor < -1 ? tl->preeditAreaPosition() - (cursor + 2) : cursorAt;
            tl->drawCursor(Painter, QPointF(), cursor, property("cursorWidth").toInt());
        }
    }
    Painter->setPen(pen);
}

bool TBlockLayout::Sliced(const QTextBlock& Block) const
{
    return Block.length() > slicedLength_;
}

TBlockLayout::TSlice TBlockLayout::MakeSlice(const QTextBlock& Block, int First, int Last) const
{
    const QTextDocument& doc = *document();
    const QTextLayout* tl = Block.layout();
    const int lines = tl->lineCount();
    TSlice s;
    s.block = Block.position();
    s.width = width_;
    s.first = First;
    s.last = Last;
    s.base = std::max(0, First - 1);
    const int end = std::min(lines - 1, Last + 1);
    s.from = tl->lineAt(s.base).textStart();
    const QTextLine endLine = tl->lineAt(end);
    s.to = endLine.textStart() + endLine.textLength();
    s.toEnd = end == lines - 1;
    if (s.to - s.from > kSliceChars)
        return s;
    // The text read character by character: the paragraph's own text would
    // be a copy of all of it.
    QString text(s.to - s.from, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = doc.characterAt(s.block + s.from + static_cast<int>(i));
    QList<QTextLayout::FormatRange> formats;
    const int a = s.block + s.from, b = s.block + s.to;
    for (QTextBlock::iterator it = Block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() >= b)
            break;
        const int from = std::max(a, f.position()), to = std::min(b, f.position() + f.length());
        if (from < to)
            formats.append({from - a, to - from, f.charFormat()});
    }
    CutMarkRuns(text, formats);
    auto layout = std::make_unique<QTextLayout>(text, doc.defaultFont());
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    QTextOption option = OptionOf(Block);
    layout->setTextOption(option);
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    const TRoom firstRoom = RoomOf(Block, true), otherRoom = RoomOf(Block, false);
    bool same = true;
    layout->beginLayout();
    for (int i = s.base; i <= end && same; ++i) {
        const QTextLine own = tl->lineAt(i);
        QTextLine line = layout->createLine();
        if (!line.isValid()) {
            same = false;
            break;
        }
        const TRoom& room = i == 0 ? firstRoom : otherRoom;
        FitLine(*layout, line, option, wordOrAnywhere, width_ >= 0, room.right - room.left);
        line.setPosition(own.position());
        // The line after those asked for ends the slice's text, so its
        // trailing spaces count in its width; it stands outside the clip.
        same = line.textStart() + s.from == own.textStart() && line.textLength() == own.textLength() &&
               (i > Last || line.naturalTextWidth() == own.naturalTextWidth()) && line.height() == own.height();
    }
    layout->endLayout();
    if (same && layout->lineCount() == end - s.base + 1)
        s.layout = std::move(layout);
    return s;
}

bool TBlockLayout::DrawSliced(QPainter* Painter, const PaintContext& Context, const QTextBlock& Block,
                              const QList<QTextLayout::FormatRange>& Selections, int Cursor) const
{
    const QTextLayout* tl = Block.layout();
    if (!Context.clip.isValid() || tl->lineCount() == 0 || !tl->preeditAreaText().isEmpty())
        return false;
    const QPointF at = tl->position();
    const int first = LineAtY(*tl, Context.clip.top() - at.y());
    const int last = LineAtY(*tl, Context.clip.bottom() - at.y());
    // The slice painted last serves while it holds the lines in the clip (a
    // blink of the caret paints its line alone).
    if (!(slice_.block == Block.position() && slice_.width == width_ && slice_.Holds(first) && slice_.Holds(last)))
        slice_ = MakeSlice(Block, first, last);
    if (!slice_.layout)
        return false;
    slice_.layout->setPosition(at);
    // The selections as the slice's lines see them in the paragraph: cut at
    // the slice's start and end unless they are the paragraph's.
    QList<QTextLayout::FormatRange> selections;
    for (const QTextLayout::FormatRange& r : Selections) {
        const int from = (slice_.from == 0 ? r.start : std::max(r.start, slice_.from)) - slice_.from;
        const int to = (slice_.toEnd ? r.start + r.length : std::min(r.start + r.length, slice_.to)) - slice_.from;
        if (to > from)
            selections.append({from, to - from, r.format});
    }
    slice_.layout->draw(Painter, QPointF(), selections, Context.clip);
    if (Cursor >= slice_.from && (Cursor < slice_.to || slice_.toEnd))
        slice_.layout->drawCursor(Painter, QPointF(), Cursor - slice_.from, property("cursorWidth").toInt());
    return true;
}

void TBlockLayout::DrawListMarker(QPainter* Painter, const PaintContext& Context, const QTextBlock& Block,
                                  const QTextCharFormat* Selection) const
{
    const QTextLayout* tl = Block.layout();
    if (tl->lineCount() == 0)
        return;
    const QTextBlockFormat bf = Block.blockFormat();
    const QTextCharFormat cf = Block.charFormat();
    const QFont font = cf.font();
    const QFontMetrics metrics(font);
    auto* list = static_cast<QTextList*>(document()->objectForFormat(bf));
    const QTextListFormat lf = list->format();
    const int style = lf.style();
    const Qt::LayoutDirection dir = Block.textDirection();
    QPointF pos = tl->position().toPoint();
    const QRectF first = tl->lineAt(0).naturalTextRect();
    pos += first.topLeft().toPoint();
    if (dir == Qt::RightToLeft)
        pos.rx() += first.width();

    QString text;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        text = NumberText(*list, lf, Block);
        size = QSizeF(metrics.horizontalAdvance(text), metrics.height());
        break;
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc:
        size = QSizeF(metrics.lineSpacing() / 3, metrics.lineSpacing() / 3);
        break;
    default:
        return;
    }
    QRectF r(pos, size);
    const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
    r.translate(dir == Qt::LeftToRight ? -space - size.width() : space, metrics.height() / 2 - size.height() / 2);

    Painter->save();
    Painter->setRenderHint(QPainter::Antialiasing);
    if (Selection) {
        Painter->setPen(QPen(Selection->foreground(), 0));
        if (!text.isEmpty())
            Painter->fillRect(r, Selection->background());
    } else {
        QBrush fg = cf.foreground();
        if (fg == Qt::NoBrush)
            fg = Context.palette.text();
        Painter->setPen(QPen(fg, 0));
    }
    const QBrush brush = Context.palette.brush(QPalette::Text);
    switch (style) {
    case QTextListFormat::ListSquare:
        Painter->fillRect(r, brush);
        break;
    case QTextListFormat::ListCircle:
        Painter->drawEllipse(r);
        break;
    case QTextListFormat::ListDisc:
        Painter->setBrush(brush);
        Painter->drawEllipse(r);
        Painter->setBrush(Qt::NoBrush);
        break;
    default: {
        QTextLayout layout(text, font);
        layout.setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(dir);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        layout.draw(Painter, QPointF(r.left(), pos.y()));
        break;
    }
    }
    Painter->restore();
}
