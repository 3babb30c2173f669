#pragma once
// The castling rights a move of the notation's game leaves, judged on the game's
// castling squares (standard, or those of its Chess960 start array).

#include <cstdint>

#include "rules/castling_squares.h"
#include "rules/types.h"

// Clears the rights that move zug (From/To set, CastlingRights holding the rights before
// it) takes away, judged on board, the position before the move.
void UpdateCastlingRights(TZug& zug, const TSchachbrett& board, const TCastlingSquares& squares);
