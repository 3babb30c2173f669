#include "notation/piece_lists.h"

#include <cstdlib>

#include "notation/lines.h"

void TPieceLists::Rebuild(const TSchachbrett& board) {
    lists_ = {};
    valid_ = true;
    for (std::int32_t square = 21; square <= 98; ++square)
        if (board[square] != Empty && board[square] != OffBoard) add(board[square], square);
}

void TPieceLists::add(std::int32_t piece, std::int32_t square) {
    if (piece < -King || piece > King) {
        valid_ = false;
        return;
    }
    List& list = lists_[static_cast<std::size_t>(piece + King)];
    if (list.count == kCapacity) {
        valid_ = false;
        return;
    }
    slot_[static_cast<std::size_t>(square)] = static_cast<std::uint8_t>(list.count);
    list.squares[list.count++] = square;
}

void TPieceLists::remove(std::int32_t piece, std::int32_t square) {
    if (piece < -King || piece > King) return;
    List& list = lists_[static_cast<std::size_t>(piece + King)];
    const std::size_t at = slot_[static_cast<std::size_t>(square)];
    if (at >= list.count || list.squares[at] != square) {
        valid_ = false;
        return;
    }
    const std::int32_t last = list.squares[--list.count];
    list.squares[at] = last;
    slot_[static_cast<std::size_t>(last)] = static_cast<std::uint8_t>(at);
}

void FindReachingPieces(const TPieceLists& lists, std::int32_t kind, std::int32_t square, std::int32_t side,
                        const TSchachbrett& board, TSquareList& list) {
    list.clear();
    for (const std::int32_t from : lists.Of(side * kind)) {
        const std::int32_t df = std::abs(FileDistance(from, square));
        const std::int32_t dr = std::abs(RankDistance(from, square));
        bool reaches = false;
        switch (kind) {
            case Knight: reaches = (df == 1 && dr == 2) || (df == 2 && dr == 1); break;
            case King: reaches = df <= 1 && dr <= 1 && from != square; break;
            case Rook: case Bishop: case Queen: {
                const std::int32_t step = LineStep(from, square);
                reaches = step != 0 && SlidesAlong(kind, step) && PathClear(board, from, square, step);
                break;
            }
            default: break;  // pawns are not searched
        }
        if (reaches) list.push_back(from);
    }
}
