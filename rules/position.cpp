/*
 * Builds the empty mailbox board, with OffBoard everywhere but the 64 playing cells, and the
 * standard start board, then tests boards against them. IsShuffledStartPosition accepts the
 * start's shape with any back-rank pieces, but rejects the standard start and every arrangement
 * with kings and corner rooks all at home.
 */
#include "rules/position.h"

#include "rules/squares.h"

namespace {

TSchachbrett makeEmptyBoard() {
    TSchachbrett board;
    board.fill(OffBoard);
    for (int rank = 0; rank < 8; ++rank)
        for (int file = 0; file < 8; ++file) board[MakeSquare(file, rank)] = Empty;
    return board;
}

TSchachbrett makeStartBoard() {
    TSchachbrett board = makeEmptyBoard();
    // White's pieces are positive on rank 0 and Black's the negated values on rank 7.
    const std::int32_t backRank[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
    for (int file = 0; file < 8; ++file) {
        board[MakeSquare(file, 0)] = backRank[file];
        board[MakeSquare(file, 1)] = Pawn;
        board[MakeSquare(file, 6)] = -Pawn;
        board[MakeSquare(file, 7)] = -backRank[file];
    }
    return board;
}

bool rankHolds(const TSchachbrett& board, int rank, bool (*test)(std::int32_t)) {
    for (int file = 0; file < 8; ++file)
        if (!test(board[MakeSquare(file, rank)])) return false;
    return true;
}

}  // namespace

const TSchachbrett EmptyBoard = makeEmptyBoard();
const TSchachbrett StartBoard = makeStartBoard();

bool IsStartPosition(const TSchachbrett& board) { return board == StartBoard; }

bool IsStandardStart(const TSchachbrett& board, const TZug& zug, std::int32_t moveNumber) {
    // Only the bits of CastleAll are compared, so other bits in CastlingRights don't matter.
    return IsStartPosition(board) && zug.SideToMove == White && (zug.CastlingRights & CastleAll) == CastleAll &&
           zug.EnPassantSquare == 0 && moveNumber == 1;
}

bool IsShuffledStartPosition(const TSchachbrett& board) {
    // Back ranks take any value from Pawn to King, of the right sign; ranks 1 to 6 must match the
    // start exactly.
    const bool arrayShape =
        rankHolds(board, 0, [](std::int32_t p) { return p >= Pawn && p <= King; }) &&
        rankHolds(board, 1, [](std::int32_t p) { return p == Pawn; }) &&
        rankHolds(board, 2, [](std::int32_t p) { return p == Empty; }) &&
        rankHolds(board, 3, [](std::int32_t p) { return p == Empty; }) &&
        rankHolds(board, 4, [](std::int32_t p) { return p == Empty; }) &&
        rankHolds(board, 5, [](std::int32_t p) { return p == Empty; }) &&
        rankHolds(board, 6, [](std::int32_t p) { return p == -Pawn; }) &&
        rankHolds(board, 7, [](std::int32_t p) { return p <= -Pawn && p >= -King; });
    if (!arrayShape || IsStartPosition(board)) return false;
    // A board with only the knights and bishops swapped is not the start position but keeps kings
    // and rooks at home, so it returns false.
    return board[SqE1] != King || board[SqA1] != Rook || board[SqH1] != Rook ||
           board[SqE8] != -King || board[SqA8] != -Rook || board[SqH8] != -Rook;
}
