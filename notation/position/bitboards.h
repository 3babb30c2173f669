#pragma once
// Sets of squares as 64-bit words (a1 is bit 0, h8 bit 63), kept beside the mailbox board
// while a game is read. Whether the squares between two others are free, or which piece
// stands first along a line, is then a mask and a bit scan instead of a walk whose length
// the processor cannot foresee.

#include <array>
#include <bit>
#include <cstdint>

#include "rules/types.h"

using TBitboard = std::uint64_t;

// The eight steps of the mailbox along ranks, files and diagonals; a direction is an index
// into this list. The positive steps lead to higher bits.
inline constexpr std::array<std::int32_t, 8> kLineSteps = {1, -1, 10, -10, 9, -9, 11, -11};

struct TBoardMasks {
    std::array<std::uint8_t, 120> bitOfCell{};  // 64 for the border
    std::array<std::int8_t, 64> cellOfBit{};
    std::array<std::int8_t, 23> directionOfStep{};  // indexed by step + 11
    std::array<std::array<TBitboard, 64>, 64> between{};  // strictly between, on a shared line
    std::array<std::array<TBitboard, 8>, 64> ray{};  // from a square to the edge, itself left out
    std::array<TBitboard, 64> straight{}, diagonal{}, knight{}, king{};
    std::array<std::array<TBitboard, 64>, 2> pawnAttackers{};  // [White, Black]: where its pawns take from
    std::array<std::array<TBitboard, 64>, King + 1> reachOf{};  // by kind; none for pawns

    constexpr TBoardMasks() {
        for (auto& bit : bitOfCell) bit = 64;
        for (std::int32_t bit = 0; bit < 64; ++bit) {
            const std::int32_t cell = 21 + bit % 8 + 10 * (bit / 8);
            cellOfBit[std::size_t(bit)] = static_cast<std::int8_t>(cell);
            bitOfCell[std::size_t(cell)] = static_cast<std::uint8_t>(bit);
        }
        for (std::size_t d = 0; d < kLineSteps.size(); ++d)
            directionOfStep[std::size_t(kLineSteps[d] + 11)] = static_cast<std::int8_t>(d);
        for (std::int32_t bit = 0; bit < 64; ++bit) fillSquare(bit);
    }

private:
    constexpr bool onBoard(std::int32_t cell) const { return cell >= 0 && cell < 120 && bitOfCell[std::size_t(cell)] < 64; }
    constexpr TBitboard bitOf(std::int32_t cell) const { return TBitboard{1} << bitOfCell[std::size_t(cell)]; }

    constexpr void fillSquare(std::int32_t bit) {
        const std::size_t b = std::size_t(bit);
        const std::int32_t cell = cellOfBit[b];
        for (std::size_t d = 0; d < kLineSteps.size(); ++d) {
            TBitboard passed = 0;
            for (std::int32_t next = cell + kLineSteps[d]; onBoard(next); next += kLineSteps[d]) {
                between[b][bitOfCell[std::size_t(next)]] = passed;
                passed |= bitOf(next);
            }
            ray[b][d] = passed;
            (d < 4 ? straight[b] : diagonal[b]) |= passed;
        }
        for (const std::int32_t jump : {8, 12, 19, 21, -8, -12, -19, -21})
            if (onBoard(cell + jump)) knight[b] |= bitOf(cell + jump);
        for (const std::int32_t step : kLineSteps)
            if (onBoard(cell + step)) king[b] |= bitOf(cell + step);
        reachOf[Rook][b] = straight[b];
        reachOf[Bishop][b] = diagonal[b];
        reachOf[Queen][b] = straight[b] | diagonal[b];
        reachOf[Knight][b] = knight[b];
        reachOf[King][b] = king[b];
        // A white pawn takes forward (+9, +11), so it attacks this square from -9 or -11.
        for (const std::int32_t back : {9, 11}) {
            if (onBoard(cell - back)) pawnAttackers[0][b] |= bitOf(cell - back);
            if (onBoard(cell + back)) pawnAttackers[1][b] |= bitOf(cell + back);
        }
    }
};
inline constexpr TBoardMasks kBoardMasks;

// The bit of an on-board mailbox cell.
inline std::size_t BitIndexOf(std::int32_t cell) { return kBoardMasks.bitOfCell[std::size_t(cell)]; }
inline TBitboard BitOf(std::int32_t cell) { return TBitboard{1} << BitIndexOf(cell); }

// The squares strictly between two cells on a shared line (none when they share none).
inline TBitboard Between(std::int32_t a, std::int32_t b) { return kBoardMasks.between[BitIndexOf(a)][BitIndexOf(b)]; }

// The squares from cell along step (a line step) to the edge of the board.
inline TBitboard RayFrom(std::int32_t cell, std::int32_t step) {
    return kBoardMasks.ray[BitIndexOf(cell)][std::size_t(kBoardMasks.directionOfStep[std::size_t(step + 11)])];
}

// The cell of the square of squares (not empty) that comes first from the ray's start
// along step: the lowest bit for a positive step, the highest for a negative one.
inline std::int32_t FirstAlong(TBitboard squares, std::int32_t step) {
    const int bit = step > 0 ? std::countr_zero(squares) : 63 - std::countl_zero(squares);
    return kBoardMasks.cellOfBit[std::size_t(bit)];
}
