/*
 * Tags list formats with a chain number and counts item indexes across a chain's pieces.
 * TListNumbers::Note records the chained lists of the blocks it is shown, grouped by chain. Built
 * rebuilds a chain's pieces lazily: it sorts them by position and sums the items before each one.
 * It reuses them after a change within one block if no counts moved and no pieces interleave.
 * Index adds that sum to the item's own index, or scans the pieces when they interleave.
 * JoinListPiecesForOwnLayout runs a fresh TListNumbers over a whole document to renumber or merge
 * each chain.
 */
#include "ListPieces.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <atomic>

namespace {

// intProperty gives 0 for an absent property, so a format without it reads as chain 0.
constexpr int kListChainProperty = QTextFormat::UserProperty + 0x180;

// How many of the first Count items of List stand before the position At:
// a list's items are kept in document order.
int ItemsBefore(const QTextList& List, int Count, int At)
{
    // A binary search for the first item at or after At; with items at 10, 20 and 30 and At 25,
    // low ends at 2.
    int low = 0, high = Count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (List.item(mid).position() < At)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

int ListChain(const QTextListFormat& Format)
{
    return Format.intProperty(kListChainProperty);
}

void SetListChain(QTextListFormat& Format, int Chain)
{
    // Chain 0 is stored by removing the property, so the format reads the same as one never
    // chained.
    if (Chain == 0)
        Format.clearProperty(kListChainProperty);
    else
        Format.setProperty(kListChainProperty, Chain);
}

int NewListChain()
{
    // The count starts above 0, because 0 means a list of its own.
    static std::atomic<int> last {0};
    return ++last;
}

int ListItemIndex(const QTextList& List, const QTextBlock& Block)
{
    const int index = ItemsBefore(List, List.count(), Block.position());
    // The search finds the first item at or after the block's position; only an exact match means
    // Block is an item of List.
    return index < List.count() && List.item(index) == Block ? index : -1;
}

bool TListNumbers::Note(QTextBlock First, int Count)
{
    bool anew = false;
    const QTextDocument* doc = First.document();
    for (QTextBlock b = First; Count > 0 && b.isValid(); --Count, b = b.next()) {
        auto* list = qobject_cast<QTextList*>(doc->objectForFormat(b.blockFormat()));
        if (!list)
            continue;
        const int chain = ListChain(list->format());
        if (chain == 0)
            continue;
        // Entries are keyed by the raw address; the stored QPointer shows whether that address
        // still holds the same live list with the same chain.
        TNoted& noted = noted_[list];
        if (noted.list == list && noted.chain == chain)
            continue;
        noted = TNoted {list, chain};
        // The raw address is kept beside the QPointer so that the noted_ entry can still be found
        // after the list is deleted.
        chains_[chain].lists.emplace_back(list, list);
        anew = true;
    }
    return anew;
}

void TListNumbers::Clear()
{
    chains_.clear();
    noted_.clear();
    ++generation_;
}

TListNumbers::TChain* TListNumbers::Built(int Chain)
{
    const auto found = chains_.find(Chain);
    if (found == chains_.end())
        return nullptr;
    TChain& c = found->second;
    if (c.generation == generation_ && c.inBlock == inBlock_)
        return &c;
    if (c.generation == generation_ && !c.interleaved && c.counts.size() == c.lists.size()) {
        // Only changes within one block since: the pieces stand as they were
        // unless a list went or an item joined or left one.
        bool same = true;
        for (size_t i = 0; i < c.lists.size() && same; ++i)
            same = c.lists[i].second && c.lists[i].second->count() == c.counts[i];
        if (same) {
            c.inBlock = inBlock_;
            return &c;
        }
    }
    c.generation = generation_;
    c.inBlock = inBlock_;
    c.pieces.clear();
    c.pieceOf.clear();
    // Out with the lists the engine deleted and those now of another chain,
    // and with a list noted twice.
    std::vector<std::pair<const QTextList*, QPointer<QTextList>>> kept;
    for (auto& [raw, list] : c.lists) {
        if (!list) {
            // An entry is erased only if its own list is gone, so a newer list at the same address
            // keeps its entry.
            if (const auto n = noted_.find(raw); n != noted_.end() && !n->second.list)
                noted_.erase(n);
            continue;
        }
        // Here pieceOf serves only as a set that drops a list noted twice; it is refilled with
        // piece indexes after the sort.
        if (ListChain(list->format()) != Chain || c.pieceOf.count(raw))
            continue;
        c.pieceOf.emplace(raw, 0);
        kept.emplace_back(raw, list);
        // A list with no items stays in lists but gives no piece.
        if (const int count = list->count(); count > 0)
            c.pieces.push_back(TPiece {list, list->item(0).position(), list->item(count - 1).position(), count, 0});
    }
    c.lists = std::move(kept);
    c.counts.clear();
    for (const auto& [raw, list] : c.lists)
        c.counts.push_back(list->count());
    std::sort(c.pieces.begin(), c.pieces.end(), [](const TPiece& a, const TPiece& b) { return a.first < b.first; });
    c.pieceOf.clear();
    c.interleaved = false;
    int before = 0;
    for (size_t i = 0; i < c.pieces.size(); ++i) {
        TPiece& p = c.pieces[i];
        p.before = before;
        before += p.count;
        // With piece counts 3, 5 and 2, before becomes 0, 3 and 8; pieces interleave when the
        // previous piece's last item stands after this piece's first.
        if (i > 0 && c.pieces[i - 1].last > p.first)
            c.interleaved = true;
        c.pieceOf.emplace(p.list.data(), i);
    }
    return &c;
}

int TListNumbers::Index(const QTextList& List, const QTextBlock& Block)
{
    const int own = ListItemIndex(List, Block);
    const int chain = ListChain(List.format());
    if (own < 0 || chain == 0)
        return own;
    const TChain* c = Built(chain);
    if (!c)
        return own;
    const auto slot = c->pieceOf.find(&List);
    if (slot == c->pieceOf.end())
        return own;
    if (!c->interleaved)
        return c->pieces[slot->second].before + own;
    // Items of other pieces may stand between this piece's: each piece counts
    // its items before the block.
    int index = own;
    const int at = Block.position();
    for (const TPiece& p : c->pieces) {
        // The block's own piece is already counted in own, and pieces starting at or after the
        // block add nothing.
        if (!p.list || p.list == &List || p.first >= at)
            continue;
        if (p.last < at) {
            index += p.count;
            continue;
        }
        // A piece that straddles the block adds only its items before it.
        index += ItemsBefore(*p.list, p.count, at);
    }
    return index;
}

const std::vector<TListNumbers::TPiece>& TListNumbers::Pieces(int Chain, bool& Interleaved)
{
    static const std::vector<TPiece> none;
    const TChain* c = Built(Chain);
    Interleaved = c && c->interleaved;
    return c ? c->pieces : none;
}

std::vector<int> TListNumbers::Chains() const
{
    std::vector<int> chains;
    chains.reserve(chains_.size());
    for (const auto& [chain, c] : chains_)
        chains.push_back(chain);
    return chains;
}

void JoinListPiecesForOwnLayout(QTextDocument& Doc)
{
    TListNumbers numbers;
    numbers.Note(Doc.begin(), Doc.blockCount());
    for (const int chain : numbers.Chains()) {
        bool interleaved = false;
        const std::vector<TListNumbers::TPiece> pieces = numbers.Pieces(chain, interleaved);
        // A single piece already numbers correctly.
        if (pieces.size() < 2)
            continue;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        if (!interleaved) {
            const int start = pieces.front().list->format().start();
            for (const TListNumbers::TPiece& p : pieces) {
                QTextListFormat f = p.list->format();
                // With start 1 and pieces of 3 and 5 items, the second piece starts at 4.
                f.setStart(start + p.before);
                p.list->setFormat(f);
            }
            continue;
        }
#endif
        QTextList* into = pieces.front().list;
        // The blocks are gathered before any is added, because moving a block into `into` changes
        // the items of its old list while they are being read.
        std::vector<QTextBlock> items;
        for (size_t i = 1; i < pieces.size(); ++i)
            for (int k = 0; k < pieces[i].count; ++k)
                items.push_back(pieces[i].list->item(k));
        for (const QTextBlock& b : items)
            into->add(b);
    }
}
