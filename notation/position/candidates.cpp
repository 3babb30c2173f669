#include "notation/position/candidates.h"

#include <span>

void FindReachingPieces(std::int32_t kind, std::int32_t square, std::int32_t side, const TSchachbrett& board,
                        TSquareList& list) {
    static constexpr std::int32_t kLines[] = {-9, -11, 9, 11, -1, 10, 1, -10};  // bishop, then rook
    static constexpr std::int32_t kRookSteps[] = {-1, 10, 1, -10};
    static constexpr std::int32_t kKnightSteps[] = {19, 21, 12, -8, -19, -21, -12, 8};
    list.clear();
    const std::int32_t piece = side * kind;
    if (kind == Knight || kind == King) {
        const std::int32_t* steps = kind == Knight ? kKnightSteps : kLines;
        for (int i = 0; i < 8; ++i)
            if (board[square + steps[i]] == piece) list.push_back(square + steps[i]);
        return;
    }
    if (kind != Rook && kind != Bishop && kind != Queen) return;  // pawns are not searched
    const std::span<const std::int32_t> steps = kind == Rook     ? std::span<const std::int32_t>(kRookSteps)
                                                : kind == Bishop ? std::span<const std::int32_t>(kLines, 4)
                                                                 : std::span<const std::int32_t>(kLines);
    for (const std::int32_t step : steps) {
        std::int32_t cell = square + step;
        while (board[cell] == Empty) cell += step;
        if (board[cell] == piece) list.push_back(cell);
    }
}

