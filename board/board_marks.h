#pragma once
// What the board marks beside the pieces: the two squares of the move that led to the
// shown position, the king in check and the squares the shown move's comment marks.
// Mailbox squares, 0 for none.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "notation/commands/comment_commands.h"
#include "rules/types.h"

struct TLastMove {
    std::int32_t From = 0;
    std::int32_t To = 0;

    bool operator==(const TLastMove&) const = default;
};

struct TBoardMarks {
    TLastMove LastMove;
    std::int32_t Check = 0;  // the square of the king in check
    std::vector<TMarkedSquare> Squares;  // [%csl], drawn under the pieces

    bool operator==(const TBoardMarks&) const = default;
    bool Holds(std::int32_t square) const {
        return square != 0 && (square == LastMove.From || square == LastMove.To || square == Check ||
                               std::any_of(Squares.begin(), Squares.end(),
                                           [square](const TMarkedSquare& marked) { return marked.Square == square; }));
    }
};

// The square of the king of sideToMove (1 White, -1 Black) when it is attacked; 0 when it
// is not, or when that side has no king.
std::int32_t CheckedKingSquare(const TSchachbrett& board, std::int32_t sideToMove);
