#pragma once
// The 64-bit keys of a position: the exact key (placement, side to move, castling rights
// and an en-passant square only where a pawn can take there), and the looser keys of the
// material and of the pawn structure.

#include <cstdint>

#include "rules/types.h"

namespace positions {

using TPositionKey = std::uint64_t;

// zug gives the side to move, the castling rights and the en-passant square. Two move
// orders that reach the same position give the same key.
TPositionKey PositionKey(const TSchachbrett& board, const TZug& zug);
// The exact key in two parts, for a replay that keeps the placement's part up to date
// move by move: PositionKey == PlacementKey ^ StateKey.
TPositionKey PlacementKey(const TSchachbrett& board);
TPositionKey StateKey(const TSchachbrett& board, const TZug& zug);
// The part of PlacementKey that one square holds (0 for an empty square).
TPositionKey SquareKey(std::int32_t piece, std::int32_t square);
// Plays move on board (for mover) and brings the placement's key up to date from the
// squares it changed.
void PlayKeepingKey(TSchachbrett& board, TPositionKey& placement, const TZug& move, std::int32_t mover,
                    const TFischerInfo* info);

// The number of each piece of each colour, wherever they stand.
TPositionKey MaterialKey(const TSchachbrett& board);
// Where the pawns of both colours stand.
TPositionKey PawnKey(const TSchachbrett& board);

}  // namespace positions
