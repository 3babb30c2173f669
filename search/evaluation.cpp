#include "search/evaluation.h"

#include <cstdlib>

#include "search/attack.h"
#include "search/eval_context.h"

namespace search {

TEvalContext::TEvalContext(const TSearchBoard& board) : sb(board), NonPawn(board.NonPawn[board.Ply]) {
    for (std::int32_t square = SqA1; square <= SqH8; ++square) {
        const std::int32_t piece = sb.Board[square];
        if (piece == OffBoard || piece == Empty) continue;
        const int colour = SideIndex(piece > 0 ? White : Black);
        if (std::abs(piece) == Pawn) {
            ++Pawns[colour][FileNumber(square)];
            ++PawnCount;
        }
        if (std::abs(piece) == Rook) ++Rooks[colour][FileNumber(square)];
    }
    for (const std::int32_t side : {White, Black}) {
        const std::int32_t base = side == White ? 0 : 70;
        const auto left = [&](std::int32_t square, std::int32_t kind) { return sb.Board[square + base] != side * kind; };
        Development[SideIndex(side)] = 1 + left(SqB1, Knight) + left(SqC1, Bishop) + left(SqF1, Bishop) +
                                       sb.Castled[SideIndex(side)] - !left(SqG1, Knight);
    }
}

namespace {

bool drawnByMaterial(const TEvalContext& ctx, std::int32_t balance) {
    if (ctx.PawnCount > 0) return false;
    return ctx.NonPawn <= 350 || ctx.NonPawn == 650 || (std::abs(balance) < 100 && ctx.NonPawn <= 700);
}

// Kings two squares apart on a rank or file: the side to move must give way.
std::int32_t oppositionTerm(const TSearchBoard& sb, std::int32_t nonPawn) {
    const std::int32_t a = sb.KingSquare[0];
    const std::int32_t b = sb.KingSquare[1];
    if (a == 0 || b == 0) return 0;
    const std::int32_t gap = std::abs(a - b);
    const bool sameRank = a / 10 == b / 10;
    if ((sameRank && gap == 2) || (!sameRank && gap == 20)) return nonPawn == 0 ? -30 : -10;
    return 0;
}

}  // namespace

TStaticValue Evaluate(const TSearchBoard& sb, std::int32_t alpha, std::int32_t beta) {
    const std::int32_t side = sb.Side;
    if (KingInCheck(sb, -side)) return {MateScore - sb.Ply, false};
    const bool inCheck = KingInCheck(sb, side);
    const std::int32_t balance = sb.Material[sb.Ply];
    if (sb.NonPawn[sb.Ply] > 700 && (balance < alpha - 350 || balance > beta + 350)) return {balance, inCheck};

    const TEvalContext ctx(sb);
    if (drawnByMaterial(ctx, balance)) return {0, inCheck};
    std::int32_t score = balance + side * (PieceTerms(ctx, White) - PieceTerms(ctx, Black));
    if (!ctx.kingMiddlegame()) score += oppositionTerm(sb, ctx.NonPawn);
    score -= (sb.Mobility[sb.Ply] - sb.Mobility[sb.Ply + 1]) / 16;
    return {score, inCheck};
}

}  // namespace search
