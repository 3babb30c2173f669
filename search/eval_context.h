#pragma once
// What the positional terms share: per-file pawn and rook counts, game phase and the
// development count of each side. Side-indexed arrays use SideIndex.

#include <array>
#include <cstdint>

#include "search/search_board.h"

namespace search {

struct TEvalContext {
    explicit TEvalContext(const TSearchBoard& board);

    const TSearchBoard& sb;
    // Files are 1..8 so that neighbours of the a- and h-file read an empty 0 and 9.
    std::array<std::array<std::int32_t, 10>, 2> Pawns{};
    std::array<std::array<std::int32_t, 10>, 2> Rooks{};
    std::array<std::int32_t, 2> Development{};
    std::int32_t NonPawn = 0;
    std::int32_t PawnCount = 0;

    std::int32_t pawnsOn(std::int32_t side, std::int32_t file) const { return Pawns[SideIndex(side)][file]; }
    std::int32_t rooksOn(std::int32_t side, std::int32_t file) const { return Rooks[SideIndex(side)][file]; }
    bool pawnMiddlegame() const { return NonPawn > 2700; }
    bool kingMiddlegame() const { return NonPawn > 2699; }
};

inline constexpr std::int32_t FileNumber(std::int32_t square) { return square % 10; }  // 1..8
inline constexpr std::int32_t RelativeRank(std::int32_t square, std::int32_t side) {
    return side == White ? square / 10 - 2 : 9 - square / 10;
}

// The terms of one side's pieces, from that side's view.
std::int32_t PawnTerm(const TEvalContext& ctx, std::int32_t square, std::int32_t side);
std::int32_t PieceTerms(const TEvalContext& ctx, std::int32_t side);

}  // namespace search
