#include "rules/apply_move.h"

#include <cstdlib>

#include "rules/movegen.h"
#include "rules/squares.h"

namespace {

struct CastlingSquares {
    std::int32_t whiteKing, blackKing;
    std::int32_t whiteKingRook, whiteQueenRook, blackKingRook, blackQueenRook;
};

CastlingSquares castlingSquares(const TFischerInfo* info) {
    if (IsFischerActive(info))
        return {info->WhiteKingSquare,    info->BlackKingSquare,   info->WhiteRookKingSide,
                info->WhiteRookQueenSide, info->BlackRookKingSide, info->BlackRookQueenSide};
    return {SqE1, SqE8, SqH1, SqA1, SqH8, SqA8};
}

void removeRookRight(std::int32_t square, const CastlingSquares& squares, std::uint8_t& rights) {
    if (square == squares.whiteKingRook) rights &= ~CastleWhiteKing;
    if (square == squares.whiteQueenRook) rights &= ~CastleWhiteQueen;
    if (square == squares.blackKingRook) rights &= ~CastleBlackKing;
    if (square == squares.blackQueenRook) rights &= ~CastleBlackQueen;
}

void removeCornerRight(std::int32_t square, std::uint8_t& rights) {
    if (square == SqH1) rights &= ~CastleWhiteKing;
    if (square == SqA1) rights &= ~CastleWhiteQueen;
    if (square == SqH8) rights &= ~CastleBlackKing;
    if (square == SqA8) rights &= ~CastleBlackQueen;
}

// Castling kind of a king move, 0 when it is an ordinary king move. In a Chess960 game
// the right and the rook must still be there, since the king may also step to g1 or c1.
std::int32_t castlingKindOf(std::int32_t from, std::int32_t to, std::int32_t side, const TZug& zug,
                            const TSchachbrett& board, const TFischerInfo* info) {
    const CastlingSquares squares = castlingSquares(info);
    const std::int32_t base = side == White ? 0 : 70;
    if (from != (side == White ? squares.whiteKing : squares.blackKing)) return 0;
    const bool kingSide = to == SqG1 + base;
    if (!kingSide && to != SqC1 + base) return 0;
    if (!IsFischerActive(info)) return kingSide ? 1 : 2;
    const std::int32_t rook = side == White ? (kingSide ? squares.whiteKingRook : squares.whiteQueenRook)
                                            : (kingSide ? squares.blackKingRook : squares.blackQueenRook);
    const std::uint8_t right = side == White ? (kingSide ? CastleWhiteKing : CastleWhiteQueen)
                                             : (kingSide ? CastleBlackKing : CastleBlackQueen);
    if (!(zug.CastlingRights & right) || board[rook] != side * Rook) return 0;
    return kingSide ? 3 : 4;
}

void moveCastlingRook(TSchachbrett& board, const TZug& zug, std::int32_t side, const TFischerInfo* info) {
    const std::int32_t base = side == White ? 0 : 70;
    const bool kingSide = zug.CastlingKind == 1 || zug.CastlingKind == 3;
    const std::int32_t rookTo = (kingSide ? SqF1 : SqD1) + base;
    std::int32_t rookFrom = (kingSide ? SqH1 : SqA1) + base;
    if (zug.CastlingKind >= 3) {
        const CastlingSquares squares = castlingSquares(info);
        rookFrom = side == White ? (kingSide ? squares.whiteKingRook : squares.whiteQueenRook)
                                 : (kingSide ? squares.blackKingRook : squares.blackQueenRook);
    }
    board[rookFrom] = Empty;
    board[rookTo] = side * Rook;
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
    const CastlingSquares squares = castlingSquares(info);
    if (std::abs(piece) == Rook) removeRookRight(from, squares, zug.CastlingRights);
    if (std::abs(piece) == King) {
        zug.CastlingKind = reading == MoveReading::Ordinary && IsFischerActive(info)
                               ? 0
                               : castlingKindOf(from, to, side, zug, board, info);
        zug.CastlingRights &= side == White ? ~(CastleWhiteKing | CastleWhiteQueen) : ~(CastleBlackKing | CastleBlackQueen);
    }
    // A capture on a castling rook's square ends that right. In Chess960 the rook need not
    // stand in the corner, and a capture in an empty corner must not take a right away.
    if (IsFischerActive(info)) removeRookRight(to, squares, zug.CastlingRights);
    else removeCornerRight(to, zug.CastlingRights);
    zug.SideToMove = -side;

    if (zug.CastlingKind >= 3) {
        // The rook may stand on the king's destination, so it leaves first.
        board[from] = Empty;
        moveCastlingRook(board, zug, side, info);
        board[to] = piece;
        zug.CapturedPiece = 0;
        return;
    }
    board[to] = piece;
    board[from] = Empty;
    if (zug.EnPassantVictim != 0) board[zug.EnPassantVictim] = Empty;
    if (zug.CastlingKind != 0) moveCastlingRook(board, zug, side, info);
    if (zug.PromotionPiece != 0) board[to] = zug.PromotionPiece;
}
