/*
 * Gives the king and castling-rook start squares: the standard corners, or the squares of an
 * active Chess960 record. CastlingRookSquare then picks one of the four rooks by side and wing.
 */
#include "rules/castling_squares.h"

#include "rules/movegen.h"

TCastlingSquares CastlingSquaresOf(const TFischerInfo* info) {
    if (!IsFischerActive(info)) return {SqE1, SqE8, SqH1, SqA1, SqH8, SqA8};
    return {info->WhiteKingSquare,    info->BlackKingSquare,   info->WhiteRookKingSide,
            info->WhiteRookQueenSide, info->BlackRookKingSide, info->BlackRookQueenSide};
}

std::int32_t CastlingRookSquare(const TCastlingSquares& squares, std::int32_t side, bool kingSide) {
    if (side == White) return kingSide ? squares.WhiteKingRook : squares.WhiteQueenRook;
    return kingSide ? squares.BlackKingRook : squares.BlackQueenRook;
}
