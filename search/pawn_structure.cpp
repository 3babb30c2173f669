/*
 * Scores a single pawn of the given side. It starts from an advance base, takes penalties for
 * isolated and doubled pawns, and adds e when an own pawn protects it or stands beside it. On a
 * file free of enemy pawns it then adds either a weak-front-square penalty or a passed-pawn bonus.
 */
#include "search/eval_context.h"
#include "search/eval_tables.h"

namespace search {

namespace {

bool isWingFile(std::int32_t file) { return file <= 2 || file >= 6; }

std::int32_t enemyPawnsControlling(const TSchachbrett& board, std::int32_t square, std::int32_t side) {
    const std::int32_t from = square + 10 * side;  // enemy pawns capture towards us
    // Counts the enemy pawns, 0 to 2, standing diagonally ahead of the square from the given
    // side's view.
    return (board[from - 1] == -side * Pawn) + (board[from + 1] == -side * Pawn);
}

// Passed unless an enemy pawn controls a square on the way to promotion.
bool pathUncontrolled(const TSchachbrett& board, std::int32_t square, std::int32_t side) {
    // Walks every square ahead until the border; enemy pawns on the file itself were already
    // excluded by PawnTerm.
    for (std::int32_t s = square + 10 * side; board[s] != OffBoard; s += 10 * side)
        if (enemyPawnsControlling(board, s, side) > 0) return false;
    return true;
}

std::int32_t passedBonus(const TEvalContext& ctx, std::int32_t square, std::int32_t side, std::int32_t e,
                         bool backed, bool frontGuarded) {
    // Example outside the pawn middlegame with e = 6, an own rook on the file, no non-pawn
    // material and the pawn backed: 108 + 48 + 24 = 180.
    if (ctx.pawnMiddlegame()) return backed ? 10 * e : 8 * e;
    const std::int32_t file = FileNumber(square);
    std::int32_t bonus = ctx.rooksOn(side, file) > 0 ? 18 * e : 16 * e;
    if (ctx.rooksOn(-side, file) > 0) bonus -= 2 * e;
    if (ctx.NonPawn == 0) bonus += 8 * e;
    if (backed) bonus += 4 * e;
    const std::int32_t blocker = ctx.sb.Board[square + 10 * side];
    if (blocker != OffBoard && blocker * side < 0 && !frontGuarded) bonus -= 4 * e;
    return bonus;
}

}  // namespace

std::int32_t PawnTerm(const TEvalContext& ctx, std::int32_t square, std::int32_t side) {
    const TSchachbrett& board = ctx.sb.Board;
    const std::int32_t file = FileNumber(square);
    const std::int32_t e = RelativeRank(square, side) + 2;
    const std::int32_t own = side * Pawn;
    std::int32_t term = 4 * e;
    if (ctx.pawnMiddlegame()) {
        term = PawnAdvanceValue(side, square);
        if (isWingFile(file) && e >= 5 && ctx.Development[SideIndex(side)] < 4) term -= 15;
    }
    const bool isolated = ctx.pawnsOn(side, file - 1) == 0 && ctx.pawnsOn(side, file + 1) == 0;
    const bool doubled = ctx.pawnsOn(side, file) > 1;
    // An isolated doubled pawn loses 24 + 15 = 39, an isolated single pawn 12.
    if (isolated) term -= doubled ? 24 : 12;
    if (doubled) term -= 15;

    const std::int32_t behind = square - 10 * side;
    const bool isProtected = board[behind - 1] == own || board[behind + 1] == own;
    const std::int32_t ownControl = (board[square - 1] == own) + (board[square + 1] == own);
    if (isProtected || ownControl > 0) term += e;
    // Any enemy pawn on the file ends scoring here, so only the remaining pawns can earn the
    // front-square penalty or the passed bonus.
    if (ctx.pawnsOn(-side, file) > 0) return term;

    const std::int32_t front = square + 10 * side;
    // When the pawn is unprotected and more enemy pawns hit its front square than own pawns beside
    // it, it takes a penalty and gets no passed bonus; the penalty is larger with an enemy rook on
    // the file.
    if (!isProtected && enemyPawnsControlling(board, front, side) > ownControl)
        return term - (ctx.rooksOn(-side, file) > 0 ? 18 : 10);
    if (pathUncontrolled(board, square, side))
        term += passedBonus(ctx, square, side, e, isProtected || ownControl > 0, ownControl > 0);
    return term;
}

}  // namespace search
