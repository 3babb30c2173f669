/*
 * Finds the attacked king's square for the check mark, using the move generator's king search and
 * attack test.
 */
#include "board/board_marks.h"

#include "rules/movegen.h"

std::int32_t CheckedKingSquare(const TSchachbrett& board, std::int32_t sideToMove) {
    if (sideToMove != White && sideToMove != Black) return 0;
    const std::int32_t king = FindKing(sideToMove == White, board);
    return king >= 0 && IsSquareAttacked(king, sideToMove, board) ? king : 0;
}
