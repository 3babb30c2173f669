#pragma once
// Where the kings and rooks stand for castling in the notation's game: the standard
// squares, or the Chess960 squares of the game's start array.

#include <cstdint>

#include "rules/types.h"

struct TCastlingSquares {
    std::int32_t WhiteKing, BlackKing;
    std::int32_t WhiteKingRook, WhiteQueenRook, BlackKingRook, BlackQueenRook;
};

TCastlingSquares CastlingSquaresOf(const TFischerInfo& info);

// The rook a castling move of kind 1..4 takes from its start square, for side (1/-1).
std::int32_t CastlingRookSquare(const TCastlingSquares& squares, std::int32_t side, bool kingSide);

// Clears the rights that move zug (From/To set, CastlingRights holding the rights before
// it) takes away, judged on board, the position before the move.
void UpdateCastlingRights(TZug& zug, const TSchachbrett& board, const TCastlingSquares& squares);
