#include "rules/apply_move.h"

#include <cstdlib>

#include "rules/castling_squares.h"
#include "rules/movegen.h"
#include "rules/squares.h"

namespace {

void removeRookRight(std::int32_t square, const TCastlingSquares& squares, std::uint8_t& rights) {
    if (square == squares.WhiteKingRook) rights &= ~CastleWhiteKing;
    if (square == squares.WhiteQueenRook) rights &= ~CastleWhiteQueen;
    if (square == squares.BlackKingRook) rights &= ~CastleBlackKing;
    if (square == squares.BlackQueenRook) rights &= ~CastleBlackQueen;
}

// Castling kind of a king move, 0 when it is an ordinary king move. In a Chess960 game
// the right and the rook must still be there, since the king may also step to g1 or c1.
std::int32_t castlingKindOf(std::int32_t from, std::int32_t to, std::int32_t side, const TZug& zug,
                            const TSchachbrett& board, const TFischerInfo* info) {
    const TCastlingSquares squares = CastlingSquaresOf(info);
    const std::int32_t base = side == White ? 0 : 70;
    if (from != (side == White ? squares.WhiteKing : squares.BlackKing)) return 0;
    const bool kingSide = to == SqG1 + base;
    if (!kingSide && to != SqC1 + base) return 0;
    if (!IsFischerActive(info)) return kingSide ? 1 : 2;
    const std::int32_t rook = CastlingRookSquare(squares, side, kingSide);
    const std::uint8_t right = side == White ? (kingSide ? CastleWhiteKing : CastleWhiteQueen)
                                             : (kingSide ? CastleBlackKing : CastleBlackQueen);
    if (!(zug.CastlingRights & right) || board[rook] != side * Rook) return 0;
    return kingSide ? 3 : 4;
}

}  // namespace

void ApplyMove(TSchachbrett& board, TZug& zug, std::int32_t from, std::int32_t to, std::int32_t promotion,
               const TFischerInfo* info, MoveReading reading) {
    const std::int32_t side = zug.SideToMove;
    const std::int32_t piece = board[from];
    zug.FromSquare = from;
    zug.ToSquare = to;
    zug.CapturedPiece = board[to];
    zug.EnPassantSquare = zug.EnPassantVictim = zug.CastlingKind = zug.PromotionPiece = 0;
    zug.NodeMarks = zug.MoveNag = 0;

    if (std::abs(piece) == Pawn) {
        if (std::abs(to - from) == 20) zug.EnPassantSquare = (from + to) / 2;
        const bool diagonal = std::abs(to - from) == 9 || std::abs(to - from) == 11;
        const std::int32_t fifthRank = side == White ? 4 : 3;
        if (diagonal && board[to] == Empty && RankOf(from) == fifthRank) zug.EnPassantVictim = to - 10 * side;
        if (RankOf(to) == 7 || RankOf(to) == 0) zug.PromotionPiece = side * (promotion != 0 ? std::abs(promotion) : Queen);
    }
    const TCastlingSquares squares = CastlingSquaresOf(info);
    if (std::abs(piece) == Rook) removeRookRight(from, squares, zug.CastlingRights);
    if (std::abs(piece) == King) {
        zug.CastlingKind = reading == MoveReading::Ordinary && IsFischerActive(info)
                               ? 0
                               : castlingKindOf(from, to, side, zug, board, info);
        zug.CastlingRights &= side == White ? ~(CastleWhiteKing | CastleWhiteQueen) : ~(CastleBlackKing | CastleBlackQueen);
    }
    // A capture on a castling rook's square ends that right. In Chess960 the rook need not
    // stand in the corner, and a capture in an empty corner must not take a right away.
    removeRookRight(to, squares, zug.CastlingRights);
    zug.SideToMove = -side;
    if (zug.CastlingKind >= 3) zug.CapturedPiece = 0;  // the rook on the king's destination is no capture
    PlayMoveOnBoard(board, zug, side, info);
}

void PlayMoveOnBoard(TSchachbrett& board, const TZug& move, std::int32_t mover, const TFischerInfo* info) {
    const std::int32_t base = mover == White ? 0 : 70;
    const bool kingSide = move.CastlingKind == 1 || move.CastlingKind == 3;
    if (move.CastlingKind >= 3) {
        // The rook may stand on the king's destination, so both leave first.
        board[move.FromSquare] = Empty;
        board[CastlingRookSquare(CastlingSquaresOf(info), mover, kingSide)] = Empty;
        board[(kingSide ? SqF1 : SqD1) + base] = mover * Rook;
        board[move.ToSquare] = mover * King;
        return;
    }
    board[move.ToSquare] = board[move.FromSquare];
    board[move.FromSquare] = Empty;
    if (move.EnPassantVictim != 0) board[move.EnPassantVictim] = Empty;
    if (move.CastlingKind != 0) {
        board[(kingSide ? SqH1 : SqA1) + base] = Empty;
        board[(kingSide ? SqF1 : SqD1) + base] = mover * Rook;
    }
    if (move.PromotionPiece != 0) board[move.ToSquare] = move.PromotionPiece;
}
