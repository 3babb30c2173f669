#include "search/eval_tables.h"

#include <array>

#include "rules/types.h"

namespace search {

namespace {

using Table64 = std::array<std::int32_t, 64>;  // a1..h1, a2..h2, ..., a8..h8

constexpr Table64 Centre = {
    4,  0,  8,  12, 12, 8,  0,  4,
    4,  8,  12, 16, 16, 12, 8,  4,
    8,  12, 16, 20, 20, 16, 12, 8,
    12, 16, 20, 24, 24, 20, 16, 12,
    12, 16, 20, 24, 24, 20, 16, 12,
    8,  12, 16, 20, 20, 16, 12, 8,
    4,  8,  12, 16, 16, 12, 8,  4,
    4,  0,  8,  12, 12, 8,  0,  4,
};

// From White's side; Black reads it mirrored by rank.
constexpr Table64 PawnAdvance = {
    0,  0,  0,  0,  0,  0,  0,  0,
    12, 12, 12, 8,  8,  12, 12, 12,
    14, 14, 16, 20, 20, 16, 14, 14,
    16, 16, 20, 28, 28, 20, 16, 16,
    20, 20, 24, 32, 32, 24, 20, 20,
    26, 26, 30, 36, 36, 30, 26, 26,
    34, 34, 38, 44, 44, 38, 34, 34,
    0,  0,  0,  0,  0,  0,  0,  0,
};

constexpr int index64(std::int32_t square) { return (square / 10 - 2) * 8 + square % 10 - 1; }

}  // namespace

std::int32_t CentreValue(std::int32_t square) { return Centre[index64(square)]; }

std::int32_t PawnAdvanceValue(std::int32_t side, std::int32_t square) {
    const int index = index64(square);
    return PawnAdvance[side == White ? index : (7 - index / 8) * 8 + index % 8];
}

}  // namespace search
