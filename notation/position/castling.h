#pragma once
// The castling rights a move of the notation's game leaves, judged on the game's
// castling squares (standard, or those of its Chess960 start array).

#include <array>
#include <cstdint>

#include "rules/castling_squares.h"
#include "rules/types.h"

// Clears the rights that move zug (From/To set, CastlingRights holding the rights before
// it) takes away, judged on board, the position before the move.
void UpdateCastlingRights(TZug& zug, const TSchachbrett& board, const TCastlingSquares& squares);

// Whether the castling zug (CastlingKind set, SideToMove the mover, CastlingRights those
// before it) has its right.
bool HasCastlingRight(const TZug& zug);

// The same answer move after move without looking at the board: once the rights agree with
// the board (UpdateCastlingRights gives that), a move only takes away the rights whose king
// or rook stands on one of its two squares.
class TCastlingRightsKeeper {
public:
    TCastlingRightsKeeper() { keep_.fill(0xFF); }
    explicit TCastlingRightsKeeper(const TCastlingSquares& squares);
    std::uint8_t After(std::uint8_t rights, std::int32_t from, std::int32_t to) const {
        return rights & keep_[std::size_t(from)] & keep_[std::size_t(to)];
    }

private:
    std::array<std::uint8_t, 120> keep_;
};
