#pragma once
// The key under which the opening tables file a position, and the move order that led
// there, which tells apart the rows of one position.

#include <cstdint>
#include <string>

#include "rules/en_passant.h"
#include "rules/fen.h"

// The FEN with move number 1 and no Chess960 castling, its en-passant square only where a
// pawn can take there, as players' tools write it: 1.c4 Nf6 2.Nf3 e6 3.d4 (no black pawn
// can take on d3) then has the key of 1.d4 Nf6 2.c4 e6 3.Nf3.
inline void OpeningKey(const TSchachbrett& board, TZug zug, std::string& fen) {
    zug.EnPassantSquare = CapturableEnPassantSquare(board, zug);
    PositionToFEN(board, zug, 1, nullptr, fen);
}

inline std::string OpeningKey(const TSchachbrett& board, const TZug& zug) {
    std::string fen;
    OpeningKey(board, zug, fen);
    return fen;
}

// A hash of the moves played from the initial position. A few positions of the ECO file
// are reached by two named move orders; the game's own order picks between them.
constexpr std::uint64_t NoMovesOrder = 0xCBF29CE484222325ull;

inline std::uint64_t MoveOrderAfter(std::uint64_t order, const TZug& move) {
    const auto code = static_cast<std::uint64_t>(move.FromSquare) | static_cast<std::uint64_t>(move.ToSquare) << 8 |
                      static_cast<std::uint64_t>(move.PromotionPiece) << 16;
    order = (order ^ code) * 0x9E3779B97F4A7C15ull;
    return order ^ (order >> 29);
}
