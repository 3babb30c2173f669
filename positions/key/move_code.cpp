/*
 * Packs a move into 16 bits and back: from in bits 0–5, to in bits 6–11, a three-bit extra in bits
 * 12–14, and bit 15 marking castling, whose extra holds the side (1 king-side, 2 queen-side)
 * instead of a promotion piece.
 */
#include "positions/key/move_code.h"

#include <cstdlib>

#include "rules/squares.h"

namespace positions {

namespace {
constexpr TMoveCode CastlingBit = 0x8000;
}

TMoveCode EncodeMove(const TZug& move) {
    if (move.FromSquare < SqA1 || move.FromSquare > SqH8) return NoMove;
    const std::uint32_t from = SquareToIndex64(std::uint8_t(move.FromSquare));
    if (move.CastlingKind != 0) {
        const bool kingSide = move.CastlingKind == 1 || move.CastlingKind == 3;
        // Keeps the rank bits of from and sets the file to 6 or 2: from 4 gives to 6 king-side, 2
        // queen-side.
        const std::uint32_t to = (from & ~7u) | (kingSide ? 6u : 2u);
        return TMoveCode(CastlingBit | (kingSide ? 1u : 2u) << 12 | to << 6 | from);
    }
    if (move.ToSquare < SqA1 || move.ToSquare > SqH8) return NoMove;
    const std::uint32_t to = SquareToIndex64(std::uint8_t(move.ToSquare));
    // abs folds a black piece onto its kind.
    const std::uint32_t promotion = std::uint32_t(std::abs(move.PromotionPiece)) & 7u;
    return TMoveCode(promotion << 12 | to << 6 | from);
}

TDecodedMove DecodeMove(TMoveCode code) {
    TDecodedMove move;
    const std::uint32_t from = code & 63u, to = (code >> 6) & 63u, extra = (code >> 12) & 7u;
    // A code with from equal to to cannot be a move, so it decodes like NoMove.
    if (code == NoMove || from == to) return move;
    move.from = Index64ToSquare(std::uint8_t(from));
    move.to = Index64ToSquare(std::uint8_t(to));
    if (code & CastlingBit) move.castling = extra == 1 ? 1 : 2;
    else if (extra >= Rook && extra <= Queen) move.promotion = std::int32_t(extra);
    return move;
}

}  // namespace positions
