#include "notation/piece_lists.h"

#include <cstdlib>

#include "notation/lines.h"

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
    const std::uint8_t reach = kind == King ? ReachKing : kind == Pawn ? 0 : AttackReach(kind, side);
    if (reach == 0) return;
    const bool slides = IsSlider(kind);
    for (const std::int32_t from : lists.Of(side * kind)) {
        const TCellRelation relation = Relation(from, square);
        if ((relation.reach & reach) == 0) continue;
        if (slides && (Between(from, square) & lists.Occupied()) != 0) continue;
        list.push_back(from);
    }
}
