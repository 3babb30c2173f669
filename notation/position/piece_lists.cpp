#include "notation/position/piece_lists.h"

#include <bit>
#include <cstdlib>

#include "notation/position/lines.h"

void TPieceLists::Rebuild(const TSchachbrett& board) {
    for (List& list : lists_) list.count = 0;  // the squares beyond a count are never read
    bits_.fill(0);
    occupied_ = 0;
    valid_ = true;
    for (std::int32_t square = 21; square <= 98; ++square)
        if (board[square] != Empty && board[square] != OffBoard) add(board[square], square);
}

void FindReachingPieces(const TPieceLists& lists, std::int32_t kind, std::int32_t square, std::int32_t side,
                        TSquareList& list) {
    list.clear();
    // Pawns are not searched; a king reaches its neighbours.
    if (kind <= Pawn || kind > King) return;
    const TBoardMasks& masks = kBoardMasks;
    const std::size_t at = BitIndexOf(square);
    const TBitboard reach = masks.reachOf[std::size_t(kind)][at];
    // Nothing lies between a leaper and the squares it reaches, so one test serves all.
    for (TBitboard found = lists.BitsOf(side * kind) & reach; found != 0; found &= found - 1) {
        const std::size_t from = std::size_t(std::countr_zero(found));
        if ((masks.between[from][at] & lists.Occupied()) == 0) list.push_back(masks.cellOfBit[from]);
    }
}
