#pragma once
// Making and unmaking a move on the search board, in place.

#include "search/search_board.h"

namespace search {

// Plays the entry for the side to move; the ply rises by one and the side flips.
void MakeMove(TSearchBoard& sb, const TMoveEntry& move);

// Takes back the move that led to the current ply.
void UnmakeMove(TSearchBoard& sb);

// The rook's start and destination squares of a castling entry.
struct TRookMove { std::int32_t From, To; };
TRookMove CastlingRookMove(const TSearchBoard& sb, const TMoveEntry& move, std::int32_t side);

// Makes the move, asks whether the mover's king stands attacked, and takes it back.
bool LeavesKingSafe(TSearchBoard& sb, const TMoveEntry& move);

}  // namespace search
