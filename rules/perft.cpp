/*
 * Counts the leaf nodes of the legal move tree to a given depth by generating each piece's
 * targets, filtering them with IsLegalMoveAs, applying each to fresh copies with ApplyMove and
 * recursing. Chess960 castling arrives from the generators as a negated destination and is applied
 * with the castling reading.
 */
#include "rules/perft.h"

#include <cstdlib>

#include "rules/apply_move.h"
#include "rules/movegen.h"
#include "rules/squares.h"

namespace {

void destinations(std::int32_t from, const TZug& zug, const TSchachbrett& board, const TFischerInfo* info,
                  TSquareList& list) {
    const std::int32_t side = zug.SideToMove;
    switch (std::abs(board[from])) {
        case Pawn: PawnMoves(from, zug, board, &list); break;
        case Rook: RookMoves(from, side, board, &list); break;
        case Bishop: BishopMoves(from, side, board, &list); break;
        case Knight: KnightMoves(from, side, board, &list); break;
        case Queen: QueenMoves(from, side, board, &list); break;
        default: KingMovesFischer(from, zug, board, info, &list); break;
    }
}

// Any pawn reaching the first or the last rank promotes.
bool isPromotion(std::int32_t piece, std::int32_t to) {
    return std::abs(piece) == Pawn && (RankOf(to) == 7 || RankOf(to) == 0);
}

}  // namespace

std::uint64_t Perft(const TSchachbrett& board, const TZug& zug, const TFischerInfo* info, int depth) {
    // Depth zero counts the position itself as one node.
    if (depth <= 0) return 1;
    std::uint64_t nodes = 0;
    TSquareList targets;
    for (int index = 0; index < 64; ++index) {
        const std::int32_t from = Index64ToSquare(static_cast<std::uint8_t>(index));
        // Empty cells and the opponent's pieces are skipped; targets is reused, and each generator
        // clears it first.
        if (board[from] == Empty || board[from] * zug.SideToMove < 0) continue;
        destinations(from, zug, board, info, targets);
        for (const std::int32_t target : targets) {
            // Chess960 castling comes as a negated destination and is a move of its own.
            const bool castling = target < 0;
            TZug move = zug;
            move.FromSquare = from;
            move.ToSquare = castling ? -target : target;
            if (!IsLegalMoveAs(board, move, info, castling)) continue;
            const MoveReading reading = castling ? MoveReading::Castling : MoveReading::Ordinary;
            const bool promotes = isPromotion(board[from], move.ToSquare);
            // A promotion is expanded into four children, one per piece; any other move breaks
            // after the first pass, so it is counted once.
            for (const std::int32_t piece : {Queen, Rook, Bishop, Knight}) {
                // Fresh copies on each pass keep one child's changes out of the next.
                TSchachbrett next = board;
                TZug after = zug;
                ApplyMove(next, after, from, move.ToSquare, piece, info, reading);
                nodes += depth == 1 ? 1 : Perft(next, after, info, depth - 1);
                if (!promotes) break;
            }
        }
    }
    return nodes;
}
