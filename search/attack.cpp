#include "search/attack.h"

#include "search/steps.h"

namespace search {

bool IsAttackedBy(const TSchachbrett& board, std::int32_t square, std::int32_t by) {
    if (square < SqA1 || square > SqH8 || board[square] == OffBoard) return false;
    if (board[square - 9 * by] == by * Pawn || board[square - 11 * by] == by * Pawn) return true;
    for (const std::int32_t step : KnightSteps)
        if (board[square + step] == by * Knight) return true;
    for (const std::int32_t step : QueenSteps) {
        const bool straight = step == 1 || step == -1 || step == 10 || step == -10;
        std::int32_t cell = square + step;
        if (board[cell] == by * King) return true;
        while (board[cell] == Empty) cell += step;
        const std::int32_t piece = board[cell];
        if (piece == by * Queen || piece == by * (straight ? Rook : Bishop)) return true;
    }
    return false;
}

bool KingInCheck(const TSearchBoard& sb, std::int32_t side) {
    return IsAttackedBy(sb.Board, sb.KingSquare[SideIndex(side)], -side);
}

}  // namespace search
