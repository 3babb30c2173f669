#pragma once
// Where the kings and the castling rooks start: the standard squares, or those of a
// Chess960 game's start array.

#include <cstdint>

#include "rules/types.h"

struct TCastlingSquares {
    std::int32_t WhiteKing, BlackKing;
    std::int32_t WhiteKingRook, WhiteQueenRook, BlackKingRook, BlackQueenRook;
};

// The standard squares unless info is an active Chess960 record.
TCastlingSquares CastlingSquaresOf(const TFischerInfo* info);

// The start square of side's (1/-1) castling rook on that wing.
std::int32_t CastlingRookSquare(const TCastlingSquares& squares, std::int32_t side, bool kingSide);
