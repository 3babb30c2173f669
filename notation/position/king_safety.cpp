#include "notation/position/king_safety.h"

#include <cstdlib>

#include "notation/position/bitboards.h"
#include "notation/position/lines.h"
#include "notation/position/piece_lists.h"
#include "rules/movegen.h"

namespace {

// The first cell that is not empty from square along step.
std::int32_t firstAlong(const TSchachbrett& board, std::int32_t square, std::int32_t step) {
    std::int32_t cell = square + step;
    while (board[cell] == Empty) cell += step;
    return cell;
}

// A border cell: it holds no piece.
constexpr std::int32_t kNoCell = 0;

// The first piece from square along step, with occupied the squares that hold one;
// kNoCell when none stands there.
std::int32_t firstAlong(TBitboard occupied, std::int32_t square, std::int32_t step) {
    const TBitboard met = RayFrom(square, step) & occupied;
    return met != 0 ? FirstAlong(met, step) : kNoCell;
}

bool attacksDirectly(const TSchachbrett& board, const TPieceLists* lists, std::int32_t from, std::int32_t kind,
                     std::int32_t side, std::int32_t target) {
    const TCellRelation relation = Relation(from, target);
    if ((relation.reach & AttackReach(kind, side)) == 0) return false;
    if (!IsSlider(kind)) return true;
    return lists != nullptr ? (Between(from, target) & lists->Occupied()) == 0
                            : firstAlong(board, from, relation.step) == target;
}

// Whether the enemies of side attack square, asked of the sets of the piece lists: the
// squares in occupied hold pieces, and the listed pieces on gone stand there no more.
bool attackedFromSets(const TPieceLists& lists, std::int32_t square, std::int32_t side, TBitboard occupied,
                      TBitboard gone) {
    const std::int32_t enemy = -side;
    const std::size_t at = BitIndexOf(square);
    const TBoardMasks& masks = kBoardMasks;
    const TBitboard queens = lists.BitsOf(enemy * Queen);
    const TBitboard leapers = (lists.BitsOf(enemy * Knight) & masks.knight[at]) |
                              (lists.BitsOf(enemy * King) & masks.king[at]) |
                              (lists.BitsOf(enemy * Pawn) & masks.pawnAttackers[enemy == White ? 0 : 1][at]);
    if ((leapers & ~gone) != 0) return true;
    TBitboard sliders = ((lists.BitsOf(enemy * Rook) | queens) & masks.straight[at]) |
                        ((lists.BitsOf(enemy * Bishop) | queens) & masks.diagonal[at]);
    for (sliders &= ~gone; sliders != 0; sliders &= sliders - 1)
        if ((masks.between[std::size_t(std::countr_zero(sliders))][at] & occupied) == 0) return true;
    return false;
}

// Whether a piece of side leaving from for to, not a king's move and not out of check,
// opens the line from side's king through from (along step) to an enemy slider.
bool opensLineToKing(const TPieceLists& lists, const TSchachbrett& board, std::int32_t king, std::int32_t from,
                     std::int32_t to, std::int32_t step, std::int32_t side) {
    const TBitboard occupied = (lists.Occupied() & ~BitOf(from)) | BitOf(to);
    const std::int32_t first = firstAlong(occupied, king, step);
    return first != to && SlidesAlong(board[first] * -side, step);
}

}  // namespace

bool LeavesKingAttacked(TSchachbrett& board, const TZug& zug, std::int32_t side, std::int32_t king, bool inCheck,
                        const TPieceLists* lists) {
    const std::int32_t from = zug.FromSquare;
    const std::int32_t to = zug.ToSquare;
    const std::int32_t piece = board[from];
    const std::int32_t victim = zug.EnPassantVictim;
    const bool fromLists = lists != nullptr && lists->Valid();
    if (!inCheck && piece != side * King && victim == 0) {
        // Only a line through the square the piece leaves can open onto the king.
        if (king < 0) return false;
        const std::int32_t step = LineStep(king, from);
        if (step == 0) return false;
        if (fromLists) return opensLineToKing(*lists, board, king, from, to, step, side);
        std::int32_t cell = king + step;
        while (cell != to && (cell == from || board[cell] == Empty)) cell += step;
        return cell != to && SlidesAlong(board[cell] * -side, step);
    }
    if (piece == side * King) king = to;
    if (king < 0) return false;
    if (fromLists) {
        const TBitboard taken = BitOf(to) | (victim != 0 ? BitOf(victim) : 0);
        const TBitboard occupied = (lists->Occupied() & ~BitOf(from) & ~taken) | BitOf(to);
        return attackedFromSets(*lists, king, side, occupied, taken);
    }
    const std::int32_t captured = board[to];
    const std::int32_t victimPiece = victim != 0 ? board[victim] : Empty;
    board[from] = Empty;
    board[to] = piece;
    if (victim != 0) board[victim] = Empty;
    const bool attacked = IsSquareAttacked(king, side, board);
    if (victim != 0) board[victim] = victimPiece;
    board[to] = captured;
    board[from] = piece;
    return attacked;
}

bool IsSquareAttackedFromLists(const TPieceLists& lists, std::int32_t square, std::int32_t side) {
    return attackedFromSets(lists, square, side, lists.Occupied(), 0);
}

bool GivesCheck(const TSchachbrett& board, const TZug& zug, std::int32_t mover, std::int32_t enemyKing,
                const TPieceLists* lists) {
    if (enemyKing < 0) return false;
    if (lists != nullptr && !lists->Valid()) lists = nullptr;
    // Castling and en passant move or take a second piece: ask the whole board.
    if (zug.CastlingKind != 0 || zug.EnPassantVictim != 0)
        return lists != nullptr ? attackedFromSets(*lists, enemyKing, -mover, lists->Occupied(), 0)
                                : IsSquareAttacked(enemyKing, -mover, board);
    if (attacksDirectly(board, lists, zug.ToSquare, board[zug.ToSquare] * mover, mover, enemyKing)) return true;
    const std::int32_t step = LineStep(enemyKing, zug.FromSquare);
    if (step == 0) return false;
    const std::int32_t first =
        lists != nullptr ? firstAlong(lists->Occupied(), enemyKing, step) : firstAlong(board, enemyKing, step);
    return SlidesAlong(board[first] * mover, step);
}
