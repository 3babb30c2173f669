#pragma once
// Lines of the mailbox board: ranks, files and diagonals between two squares.

#include <array>
#include <cstdint>
#include <cstdlib>

#include "rules/types.h"

// File and rank counted from a1 for each of the 120 cells, looked up instead of divided.
struct TCellCoordinates {
    std::array<std::int8_t, 120> file{}, rank{};
    constexpr TCellCoordinates() {
        for (std::int32_t cell = 0; cell < 120; ++cell) {
            file[std::size_t(cell)] = static_cast<std::int8_t>((cell - 21) % 10);
            rank[std::size_t(cell)] = static_cast<std::int8_t>((cell - 21) / 10);
        }
    }
};
inline constexpr TCellCoordinates kCells;

// File and rank differences from cell a to cell b (both on the 120-cell board).
inline std::int32_t FileDistance(std::int32_t a, std::int32_t b) {
    return kCells.file[std::size_t(b)] - kCells.file[std::size_t(a)];
}
inline std::int32_t RankDistance(std::int32_t a, std::int32_t b) {
    return kCells.rank[std::size_t(b)] - kCells.rank[std::size_t(a)];
}

// The step that leads from square a to square b along a rank, file or diagonal; 0 when
// they share none (or are the same square).
inline std::int32_t LineStep(std::int32_t a, std::int32_t b) {
    const std::int32_t df = FileDistance(a, b);
    const std::int32_t dr = RankDistance(a, b);
    if (a == b || (df != 0 && dr != 0 && std::abs(df) != std::abs(dr))) return 0;
    return ((dr > 0) - (dr < 0)) * 10 + ((df > 0) - (df < 0));
}

// True when a piece of this kind moves along lines of this step.
inline bool SlidesAlong(std::int32_t kind, std::int32_t step) {
    const bool straight = step == 1 || step == -1 || step == 10 || step == -10;
    return kind == Queen || kind == (straight ? Rook : Bishop);
}

// True when every square strictly between from and to along step is empty.
inline bool PathClear(const TSchachbrett& board, std::int32_t from, std::int32_t to, std::int32_t step) {
    std::int32_t cell = from + step;
    while (cell != to && board[cell] == Empty) cell += step;
    return cell == to;
}
