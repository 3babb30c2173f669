#pragma once
// The game tree: move nodes joined into lines, variations hanging on the move they
// replace, and the pool that owns every node and line record of one notation.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "rules/position.h"
#include "rules/types.h"
#include "store/tags/event_data.h"

struct TBaum;
struct TMoveLine;
using PBaum = TBaum*;
using PMoveLine = TMoveLine*;

// NodeMarks bits of TZug.
enum : std::int32_t {
    MarkBegin = 1,
    MarkEnd = 2,
    ShowFromFile = 16,
    ShowFromRank = 32,
    CheckMark = 64,
    MateMark = 128,
};

// One move of the tree. Zug's status fields describe the position after the move. Prev
// of the first move of a variation is the move that the variation replaces.
struct TBaum {
    PBaum Next = nullptr;
    PBaum Prev = nullptr;
    PMoveLine Variations = nullptr;
    TZug Zug;
    std::string Comment;  // with its braces; later comments joined by " | "
    std::int32_t LayoutStart = 0;  // 1-based position of the move in the notation text
    std::int32_t LayoutLength = 0;
    std::int32_t MoveNumber = 0;
    bool Hidden = false;
};

// One line of moves: the main line or one alternative to a move.
struct TMoveLine {
    PBaum First = nullptr;
    PMoveLine NextLine = nullptr;
    PMoveLine PrevLine = nullptr;
};

// A game's header and start data.
struct TPartiedaten {
    TEventData Header;
    TSchachbrett StartPosition = StartBoard;
    TZug StartZug{CastleAll, 0, White};
    std::uint16_t StartMoveNumber = 1;
    std::string GameComment;  // each comment with its braces, followed by one blank
};

// True when node starts a variation (its Prev is the move it replaces).
inline bool StartsVariation(const TBaum* node) { return node->Prev != nullptr && node->Prev->Next != node; }

// Owns the nodes and line records of one tree. Freed records are kept for reuse, so
// reading game after game allocates nothing once the pool has grown.
class TTreePool {
public:
    PBaum NewNode(const TZug& zug);
    PMoveLine NewLine();

    // Frees every node of the line (with all their variations) and unlinks the record
    // from its siblings; owner is the pointer that refers to the line.
    void FreeLine(PMoveLine& owner);

private:
    void releaseNodesOf(PMoveLine line);

    std::deque<TBaum> nodes_;
    std::deque<TMoveLine> lines_;
    std::vector<PBaum> freeNodes_;
    std::vector<PMoveLine> freeLines_;
    std::vector<PMoveLine> work_;
};

// Appends a new empty line at the end of node's alternatives and returns it.
PMoveLine AddVariationLine(TTreePool& pool, TBaum& node);

// The last node of the line that starts at first (first itself when it has no Next).
PBaum LastOfLine(PBaum first);
