#include "notation/king_safety.h"

#include <cstdlib>

#include "notation/lines.h"
#include "notation/piece_lists.h"
#include "rules/movegen.h"

namespace {

// The first cell that is not empty from square along step.
std::int32_t firstAlong(const TSchachbrett& board, std::int32_t square, std::int32_t step) {
    std::int32_t cell = square + step;
    while (board[cell] == Empty) cell += step;
    return cell;
}

bool attacksDirectly(const TSchachbrett& board, std::int32_t from, std::int32_t kind, std::int32_t side,
                     std::int32_t target) {
    const TCellRelation relation = Relation(from, target);
    if ((relation.reach & AttackReach(kind, side)) == 0) return false;
    return !IsSlider(kind) || firstAlong(board, from, relation.step) == target;
}

// IsSquareAttacked from the enemy's piece lists: only the pieces there are tried. The
// piece on taken (a capture's victim, still listed) does not count.
bool attackedFromLists(const TPieceLists& lists, const TSchachbrett& board, std::int32_t square, std::int32_t side,
                       std::int32_t taken) {
    const std::int32_t enemy = -side;
    for (const std::int32_t kind : {Queen, Rook, Bishop}) {
        const std::uint8_t reach = AttackReach(kind, enemy);
        for (const std::int32_t from : lists.Of(enemy * kind)) {
            const TCellRelation relation = Relation(from, square);
            if ((relation.reach & reach) != 0 && from != taken && PathClear(board, from, square, relation.step))
                return true;
        }
    }
    for (const std::int32_t from : lists.Of(enemy * Knight))
        if ((Relation(from, square).reach & ReachKnight) != 0 && from != taken) return true;
    for (const std::int32_t from : lists.Of(enemy * King))
        if ((Relation(from, square).reach & ReachKing) != 0 && from != taken) return true;
    for (const std::int32_t cell : {square - enemy * 9, square - enemy * 11})
        if (cell >= 0 && cell < 120 && board[std::size_t(cell)] == enemy * Pawn) return true;
    return false;
}

// Whether an enemy of side that slides along step stands somewhere on the line from king
// in that direction: only then can a piece leaving that line expose the king.
bool enemySliderAlong(const TPieceLists& lists, std::int32_t king, std::int32_t step, std::int32_t side) {
    for (const std::int32_t kind : {Queen, IsStraightStep(step) ? Rook : Bishop})
        for (const std::int32_t from : lists.Of(-side * kind))
            if (LineStep(king, from) == step) return true;
    return false;
}

}  // namespace

bool LeavesKingAttacked(TSchachbrett& board, const TZug& zug, std::int32_t side, std::int32_t king, bool inCheck,
                        const TPieceLists* lists) {
    const std::int32_t from = zug.FromSquare;
    const std::int32_t to = zug.ToSquare;
    const std::int32_t piece = board[from];
    if (!inCheck && piece != side * King && zug.EnPassantVictim == 0) {
        // Only a line through the square the piece leaves can open onto the king.
        if (king < 0) return false;
        const std::int32_t step = LineStep(king, from);
        if (step == 0) return false;
        if (lists != nullptr && lists->Valid() && !enemySliderAlong(*lists, king, step, side)) return false;
        std::int32_t cell = king + step;
        while (cell != to && (cell == from || board[cell] == Empty)) cell += step;
        return cell != to && SlidesAlong(board[cell] * -side, step);
    }
    const std::int32_t victim = zug.EnPassantVictim;
    const std::int32_t captured = board[to];
    const std::int32_t victimPiece = victim != 0 ? board[victim] : Empty;
    board[from] = Empty;
    board[to] = piece;
    if (victim != 0) board[victim] = Empty;
    if (piece == side * King) king = to;
    const bool fromLists = lists != nullptr && lists->Valid();
    const bool attacked = king >= 0 && (fromLists ? attackedFromLists(*lists, board, king, side, to)
                                                  : IsSquareAttacked(king, side, board));
    if (victim != 0) board[victim] = victimPiece;
    board[to] = captured;
    board[from] = piece;
    return attacked;
}

bool IsSquareAttackedFromLists(const TPieceLists& lists, const TSchachbrett& board, std::int32_t square,
                               std::int32_t side) {
    return attackedFromLists(lists, board, square, side, -1);
}

bool GivesCheck(const TSchachbrett& board, const TZug& zug, std::int32_t mover, std::int32_t enemyKing,
                const TPieceLists* lists) {
    if (enemyKing < 0) return false;
    // Castling and en passant move or take a second piece: ask the whole board.
    if (zug.CastlingKind != 0 || zug.EnPassantVictim != 0)
        return lists != nullptr && lists->Valid() ? attackedFromLists(*lists, board, enemyKing, -mover, -1)
                                                  : IsSquareAttacked(enemyKing, -mover, board);
    if (attacksDirectly(board, zug.ToSquare, board[zug.ToSquare] * mover, mover, enemyKing)) return true;
    const std::int32_t step = LineStep(enemyKing, zug.FromSquare);
    return step != 0 && SlidesAlong(board[firstAlong(board, enemyKing, step)] * mover, step);
}
