/*
 * Sums the positional terms of one side's pieces in a single board scan. Each piece kind is sent
 * to its own term, and pawns go to PawnTerm. The bishop-pair and seventh-rank bonuses are added
 * once the scan has counted bishops and rooks. Every term only reads the board, the moved and
 * castled flags and the context's file counts.
 */
#include <algorithm>
#include <cstdlib>

#include "search/eval_context.h"
#include "search/eval_tables.h"

namespace search {

namespace {

std::int32_t distance(std::int32_t a, std::int32_t b) {
    // Chebyshev distance on the 10-wide mailbox, with the column from the remainder and the row
    // from the quotient.
    return std::max(std::abs(a % 10 - b % 10), std::abs(a / 10 - b / 10));
}

std::int32_t rookTerm(const TEvalContext& ctx, std::int32_t square, std::int32_t side) {
    const std::int32_t file = FileNumber(square);
    std::int32_t term = file >= 3 && file <= 5 ? 4 : 0;
    // A file with no own pawns adds 13 when it has no pawns at all and 8 when only enemy pawns are
    // on it.
    if (ctx.pawnsOn(side, file) == 0) term += ctx.pawnsOn(-side, file) == 0 ? 13 : 8;
    return term;
}

std::int32_t bishopTerm(const TEvalContext& ctx, std::int32_t square, std::int32_t side) {
    const bool blocksCentrePawn = RelativeRank(square, side) == 2 && (FileNumber(square) == 4 || FileNumber(square) == 5);
    // Applies -20 to a bishop on relative rank 2 of file 4 or 5 that has an own pawn on the square
    // directly behind it.
    return blocksCentrePawn && ctx.sb.Board[square - 10 * side] == side * Pawn ? -20 : 0;
}

std::int32_t queenTerm(const TEvalContext& ctx, std::int32_t square, std::int32_t side) {
    // Once development reaches 4, the queen loses 2 per step of distance to the enemy king; before
    // that, leaving the relative first rank costs 15.
    if (ctx.Development[SideIndex(side)] >= 4) {
        const std::int32_t enemyKing = ctx.sb.KingSquare[SideIndex(-side)];
        return enemyKing != 0 ? -2 * distance(square, enemyKing) : 0;
    }
    return RelativeRank(square, side) != 0 ? -15 : 0;
}

std::int32_t kingShelter(const TEvalContext& ctx, std::int32_t king, std::int32_t side) {
    const TSchachbrett& board = ctx.sb.Board;
    std::int32_t term = 0;
    for (std::int32_t df = -1; df <= 1; ++df) {
        const std::int32_t file = FileNumber(king) + df;
        if (file < 1 || file > 8) continue;
        if (board[king + 10 * side + df] == side * Pawn) term += 15;
        if (board[king + 20 * side + df] == side * Pawn) term += 6;
        // A neighbouring or own file with no own pawn but some enemy pawn costs 12; the file loop
        // skips files outside 1 to 8.
        if (ctx.pawnsOn(side, file) == 0 && ctx.pawnsOn(-side, file) > 0) term -= 12;
    }
    return term;
}

std::int32_t kingTerm(const TEvalContext& ctx, std::int32_t king, std::int32_t side) {
    if (!ctx.kingMiddlegame()) return CentreValue(king);
    const TSearchBoard& sb = ctx.sb;
    const std::int32_t base = side == White ? 0 : 70;
    std::int32_t term = -4 * CentreValue(king) + kingShelter(ctx, king, side);
    const bool kingMoved = sb.Moved[SqE1 + base] != 0;
    const bool rooksMoved = sb.Moved[SqA1 + base] != 0 && sb.Moved[SqH1 + base] != 0;
    // Reads the moved marks on the standard king and rook squares and deducts 35 when the side has
    // not castled and either its king or both rooks have moved.
    if (!sb.Castled[SideIndex(side)] && (kingMoved || rooksMoved)) term -= 35;
    return term;
}

}  // namespace

std::int32_t PieceTerms(const TEvalContext& ctx, std::int32_t side) {
    const TSchachbrett& board = ctx.sb.Board;
    const std::int32_t enemyKing = ctx.sb.KingSquare[SideIndex(-side)];
    // Rooks count toward the seventh-rank bonus only while the enemy king is on relative rank 6 or
    // higher; one such rook adds 10, two or more add 35.
    const bool enemyKingCornered = enemyKing != 0 && RelativeRank(enemyKing, side) >= 6;
    std::int32_t term = 0;
    std::int32_t bishops = 0;
    std::int32_t rooksOnSeventh = 0;
    for (std::int32_t square = SqA1; square <= SqH8; ++square) {
        const std::int32_t piece = board[square];
        if (piece == OffBoard || piece * side <= 0) continue;
        switch (std::abs(piece)) {
            case Pawn: term += PawnTerm(ctx, square, side); break;
            case Rook:
                term += rookTerm(ctx, square, side);
                if (enemyKingCornered && RelativeRank(square, side) >= 6) ++rooksOnSeventh;
                break;
            case Bishop: term += bishopTerm(ctx, square, side); ++bishops; break;
            case Knight: term += CentreValue(square) / 2; break;
            case Queen: term += queenTerm(ctx, square, side); break;
            case King: term += kingTerm(ctx, square, side); break;
            default: break;
        }
    }
    if (bishops >= 2) term += 15;
    if (rooksOnSeventh == 1) term += 10;
    if (rooksOnSeventh >= 2) term += 35;
    return term;
}

}  // namespace search
