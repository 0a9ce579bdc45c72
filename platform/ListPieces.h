#pragma once
// Long lists held in pieces.
//
// Adding an item to a list of the text engine costs time in proportion to the
// list's length (the engine marks every item of the list changed), so a long
// list is held as several lists, its pieces, whose formats carry one chain
// number. The items of a chain's pieces number on as one list: an item's
// index counts the chain's items before it in the document. No piece stores
// how many items come before it, so an item added or removed anywhere
// renumbers every item after it.
#include <QPointer>
#include <QTextList>

#include <cstdint>
#include <unordered_map>
#include <vector>

class QTextDocument;

// The chain of a list's format; 0: a list of its own.
int ListChain(const QTextListFormat& Format);
void SetListChain(QTextListFormat& Format, int Chain);
// A chain number not given before in this process, so that lists from two
// documents never join.
int NewListChain();

// The item's index in List (from 0), found by a search of the list's items;
// -1 where Block is no item of List.
int ListItemIndex(const QTextList& List, const QTextBlock& Block);

// The indexes of one document's items with their pieces counted together.
// It learns the lists of the blocks it is shown (every block whose list may
// have changed must be shown to it), and after Changed() it counts a chain's
// pieces anew when an item of that chain is next asked for: the work is per
// piece of the chains asked for, not per block of the document.
class TListNumbers {
public:
    // The lists of Count blocks from First (fewer at the document's end);
    // whether a list was new to it or now of another chain.
    bool Note(QTextBlock First, int Count);
    // InOneBlock: the change replaced one block by one and Note() found no
    // list new to it, so a chain whose lists keep their counts of items and
    // whose pieces do not interleave keeps its pieces (their order and the
    // items before each), as typing in a list item does.
    void Changed(bool InOneBlock = false) { ++(InOneBlock ? inBlock_ : generation_); }
    void Clear();
    // Block's index in the whole list that List is a piece of; -1 where Block
    // is no item of List.
    int Index(const QTextList& List, const QTextBlock& Block);

    struct TPiece {
        QPointer<QTextList> list;
        int first = 0, last = 0; // the positions of its first and last items when counted
        int count = 0;
        int before = 0; // the chain's items before its first item
    };
    // The live pieces of a chain in document order; Interleaved tells
    // whether an item of one piece stands between items of another.
    const std::vector<TPiece>& Pieces(int Chain, bool& Interleaved);
    // The chains noted.
    std::vector<int> Chains() const;

private:
    struct TChain {
        std::vector<std::pair<const QTextList*, QPointer<QTextList>>> lists;
        std::vector<TPiece> pieces;
        std::unordered_map<const QTextList*, size_t> pieceOf; // piece by list
        std::vector<int> counts; // per list, its items when the pieces were counted
        bool interleaved = false;
        uint64_t generation = 0, inBlock = 0;
    };
    struct TNoted {
        QPointer<QTextList> list;
        int chain = 0;
    };
    TChain* Built(int Chain);

    std::unordered_map<int, TChain> chains_;
    std::unordered_map<const QTextList*, TNoted> noted_;
    uint64_t generation_ = 1, inBlock_ = 0;
};

// For a copy of a document that the text engine's own layout shows (printing):
// makes the items of each chain show their numbers there. From Qt 6.6 each
// piece starts where the pieces before it end; before 6.6, whose layout counts
// every list from 1, or where pieces interleave, the pieces are joined into
// one list, which costs what building the long list costs.
void JoinListPiecesForOwnLayout(QTextDocument& Doc);
