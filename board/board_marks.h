#pragma once
// What the board marks beside the pieces: the two squares of the move that led to the
// shown position and the king in check. Mailbox squares, 0 for none.

#include <cstdint>

#include "rules/types.h"

struct TLastMove {
    std::int32_t From = 0;
    std::int32_t To = 0;

    bool operator==(const TLastMove&) const = default;
};

struct TBoardMarks {
    TLastMove LastMove;
    std::int32_t Check = 0;  // the square of the king in check

    bool operator==(const TBoardMarks&) const = default;
    bool Holds(std::int32_t square) const {
        return square != 0 && (square == LastMove.From || square == LastMove.To || square == Check);
    }
};

// The square of the king of sideToMove (1 White, -1 Black) when it is attacked; 0 when it
// is not, or when that side has no king.
std::int32_t CheckedKingSquare(const TSchachbrett& board, std::int32_t sideToMove);
