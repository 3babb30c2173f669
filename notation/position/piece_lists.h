#pragma once
// Where the pieces of each kind and colour stand, kept move by move while a game is read,
// so that the pieces that reach a square are found without scanning the board.

#include <array>
#include <cstdint>

#include "notation/position/bitboards.h"
#include "rules/types.h"

class TPieceLists {
public:
    // Fills the lists from board; Valid() afterwards unless a kind holds more pieces than
    // a side can have.
    void Rebuild(const TSchachbrett& board);
    void Invalidate() { valid_ = false; }
    bool Valid() const { return valid_; }

    // The squares of the given piece code (signed by colour) as a set, and the squares of
    // every piece.
    TBitboard BitsOf(std::int32_t piece) const { return bits_[index(piece)]; }
    TBitboard Occupied() const { return occupied_; }
    // The square of side's king, or -1 when side has none or more than one.
    std::int32_t KingOf(std::int32_t side) const {
        const List& list = lists_[index(side * King)];
        return list.count == 1 ? list.squares[0] : -1;
    }
    // Follows a change of one square's content.
    void Replace(std::int32_t square, std::int32_t before, std::int32_t after) {
        if (before == after) return;
        if (before != Empty) remove(before, square);
        if (after != Empty) add(after, square);
    }
    // Follows piece going from one square to an empty one (a capture's victim is taken
    // off with Replace first).
    void Move(std::int32_t piece, std::int32_t from, std::int32_t to) {
        if (piece < -King || piece > King || piece == Empty) {
            valid_ = false;
            return;
        }
        List& list = lists_[index(piece)];
        const std::uint8_t at = slot_[std::size_t(from)];
        if (at >= list.count || list.squares[at] != from) {
            valid_ = false;
            return;
        }
        list.squares[at] = to;
        slot_[std::size_t(to)] = at;
        const TBitboard moved = BitOf(from) | BitOf(to);
        bits_[index(piece)] ^= moved;
        occupied_ ^= moved;
    }

private:
    static constexpr std::size_t kCapacity = 16;
    struct List {
        std::array<std::int32_t, kCapacity> squares{};
        std::size_t count = 0;
    };
    static std::size_t index(std::int32_t piece) { return static_cast<std::size_t>(piece + King); }
    void add(std::int32_t piece, std::int32_t square) {
        if (piece < -King || piece > King) {
            valid_ = false;
            return;
        }
        List& list = lists_[index(piece)];
        if (list.count == kCapacity) {
            valid_ = false;
            return;
        }
        slot_[std::size_t(square)] = static_cast<std::uint8_t>(list.count);
        list.squares[list.count++] = square;
        bits_[index(piece)] |= BitOf(square);
        occupied_ |= BitOf(square);
    }
    void remove(std::int32_t piece, std::int32_t square) {
        if (piece < -King || piece > King) return;
        List& list = lists_[index(piece)];
        const std::size_t at = slot_[std::size_t(square)];
        if (at >= list.count || list.squares[at] != square) {
            valid_ = false;
            return;
        }
        const std::int32_t last = list.squares[--list.count];
        list.squares[at] = last;
        slot_[std::size_t(last)] = static_cast<std::uint8_t>(at);
        bits_[index(piece)] &= ~BitOf(square);
        occupied_ &= ~BitOf(square);
    }

    std::array<List, 2 * King + 1> lists_{};
    std::array<std::uint8_t, 120> slot_{};  // a square's place in its list
    std::array<TBitboard, 2 * King + 1> bits_{};
    TBitboard occupied_ = 0;
    bool valid_ = false;
};

// The pieces of one kind and colour that reach square on board (sliders along a free
// line), from the lists.
void FindReachingPieces(const TPieceLists& lists, std::int32_t kind, std::int32_t square, std::int32_t side,
                        TSquareList& list);
