#pragma once
// The pieces of one kind and colour that reach a square, searched along the direction
// tables of the notation (rook -1, +10, +1, -10; bishop -9, -11, +9, +11; queen and king
// both; the knight's eight jumps), in that order.

#include <cstdint>

#include "rules/types.h"

void FindReachingPieces(std::int32_t kind, std::int32_t square, std::int32_t side, const TSchachbrett& board,
                        TSquareList& list);
