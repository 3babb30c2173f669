#include "notation/position/castling.h"

void UpdateCastlingRights(TZug& zug, const TSchachbrett& board, const TCastlingSquares& squares) {
    std::uint8_t rights = zug.CastlingRights;
    if (rights == 0) return;
    const auto clearUnless = [&](bool keep, std::uint8_t bits) {
        if (!keep) rights &= ~bits;
    };
    // Rights whose king or rook has already gone.
    clearUnless(board[squares.WhiteKing] == King, CastleWhiteKing | CastleWhiteQueen);
    clearUnless(board[squares.BlackKing] == -King, CastleBlackKing | CastleBlackQueen);
    clearUnless(board[squares.WhiteKingRook] == Rook, CastleWhiteKing);
    clearUnless(board[squares.WhiteQueenRook] == Rook, CastleWhiteQueen);
    clearUnless(board[squares.BlackKingRook] == -Rook, CastleBlackKing);
    clearUnless(board[squares.BlackQueenRook] == -Rook, CastleBlackQueen);
    // Rights the moving king or rook gives up, and rights of a rook captured at home.
    const std::int32_t piece = board[zug.FromSquare];
    if (piece == King) rights &= ~(CastleWhiteKing | CastleWhiteQueen);
    if (piece == -King) rights &= ~(CastleBlackKing | CastleBlackQueen);
    for (const std::int32_t square : {zug.FromSquare, zug.ToSquare}) {
        if (square == squares.WhiteKingRook) rights &= ~CastleWhiteKing;
        if (square == squares.WhiteQueenRook) rights &= ~CastleWhiteQueen;
        if (square == squares.BlackKingRook) rights &= ~CastleBlackKing;
        if (square == squares.BlackQueenRook) rights &= ~CastleBlackQueen;
    }
    zug.CastlingRights = rights;
}

bool HasCastlingRight(const TZug& zug) {
    const bool kingSide = zug.CastlingKind == 1 || zug.CastlingKind == 3;
    const std::uint8_t right = zug.SideToMove == White ? (kingSide ? CastleWhiteKing : CastleWhiteQueen)
                                                        : (kingSide ? CastleBlackKing : CastleBlackQueen);
    return (zug.CastlingRights & right) != 0;
}

TCastlingRightsKeeper::TCastlingRightsKeeper(const TCastlingSquares& squares) {
    keep_.fill(0xFF);
    const auto takes = [&](std::int32_t square, std::uint8_t rights) {
        if (square >= 0 && square < 120) keep_[std::size_t(square)] &= static_cast<std::uint8_t>(~rights);
    };
    takes(squares.WhiteKing, CastleWhiteKing | CastleWhiteQueen);
    takes(squares.BlackKing, CastleBlackKing | CastleBlackQueen);
    takes(squares.WhiteKingRook, CastleWhiteKing);
    takes(squares.WhiteQueenRook, CastleWhiteQueen);
    takes(squares.BlackKingRook, CastleBlackKing);
    takes(squares.BlackQueenRook, CastleBlackQueen);
}
