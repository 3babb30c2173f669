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

// What joins cell a to cell b: the step along their rank, file or diagonal (0 when they
// share none, or are the same cell), and which pieces on a would attack b on an empty
// board. Every pair is worked out once, at compile time, so the hot paths of the reader
// ask one table instead of comparing distances.
enum : std::uint8_t {
    ReachKnight = 1,
    ReachKing = 2,
    ReachStraight = 4,  // a rook's or queen's line
    ReachDiagonal = 8,  // a bishop's or queen's line
    ReachWhitePawn = 16,
    ReachBlackPawn = 32,
};
struct TCellRelation {
    std::int8_t step = 0;
    std::uint8_t reach = 0;
};
struct TCellRelations {
    std::array<std::array<TCellRelation, 120>, 120> of{};
    constexpr TCellRelations() {
        for (std::int32_t a = 0; a < 120; ++a)
            for (std::int32_t b = 0; b < 120; ++b) of[std::size_t(a)][std::size_t(b)] = relate(a, b);
    }

private:
    static constexpr TCellRelation relate(std::int32_t a, std::int32_t b) {
        const std::int32_t df = kCells.file[std::size_t(b)] - kCells.file[std::size_t(a)];
        const std::int32_t dr = kCells.rank[std::size_t(b)] - kCells.rank[std::size_t(a)];
        const std::int32_t adf = df < 0 ? -df : df, adr = dr < 0 ? -dr : dr;
        TCellRelation relation;
        if (a == b) return relation;
        const bool straight = df == 0 || dr == 0, diagonal = adf == adr;
        if (straight || diagonal) relation.step = static_cast<std::int8_t>(((dr > 0) - (dr < 0)) * 10 + ((df > 0) - (df < 0)));
        std::uint8_t reach = 0;
        if (straight) reach |= ReachStraight;
        if (diagonal) reach |= ReachDiagonal;
        if (adf * adr == 2) reach |= ReachKnight;
        if (adf <= 1 && adr <= 1) reach |= ReachKing;
        if (adf == 1 && dr == 1) reach |= ReachWhitePawn;
        if (adf == 1 && dr == -1) reach |= ReachBlackPawn;
        relation.reach = reach;
        return relation;
    }
};
inline constexpr TCellRelations kCellRelations;

inline TCellRelation Relation(std::int32_t a, std::int32_t b) { return kCellRelations.of[std::size_t(a)][std::size_t(b)]; }

// The step that leads from square a to square b along a rank, file or diagonal; 0 when
// they share none (or are the same square).
inline std::int32_t LineStep(std::int32_t a, std::int32_t b) { return Relation(a, b).step; }

// The reach bits under which a piece of this kind (unsigned) and colour attacks a cell;
// none for a king, which never gives check. A table, not a switch: the kind changes from
// call to call and would defeat the branch predictor.
inline std::uint8_t AttackReach(std::int32_t kind, std::int32_t side) {
    static constexpr std::uint8_t kReach[2][King + 1] = {
        // Empty, Pawn, Rook, Bishop, Knight, Queen, King
        {0, ReachWhitePawn, ReachStraight, ReachDiagonal, ReachKnight, ReachStraight | ReachDiagonal, 0},
        {0, ReachBlackPawn, ReachStraight, ReachDiagonal, ReachKnight, ReachStraight | ReachDiagonal, 0},
    };
    if (kind < 0 || kind > King) return 0;
    return kReach[side == White ? 0 : 1][kind];
}

// True for the pieces that move along lines (and need a clear path).
inline bool IsSlider(std::int32_t kind) { return kind == Rook || kind == Bishop || kind == Queen; }

// True for the steps along a rank or file (the others run along diagonals).
inline bool IsStraightStep(std::int32_t step) { return step == 1 || step == -1 || step == 10 || step == -10; }

// True when a piece of this kind moves along lines of this step.
inline bool SlidesAlong(std::int32_t kind, std::int32_t step) {
    return kind == Queen || kind == (IsStraightStep(step) ? Rook : Bishop);
}
