#include <gtest/gtest.h>

#include <algorithm>

#include "rules/apply_move.h"
#include "rules/en_passant.h"
#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "rules/squares.h"

namespace {

struct Position {
    TSchachbrett board;
    TZug zug;
    TFischerInfo info;
};

Position fromFen(const std::string& fen, bool chess960 = false) {
    Position p;
    std::int16_t n = 1;
    EXPECT_TRUE(FENToPosition(fen, p.board, p.zug, &p.info, n)) << fen;
    p.info.Active = chess960;
    return p;
}

bool legal(const Position& p, const char* from, const char* to, bool useInfo = false) {
    TZug zug = p.zug;
    zug.FromSquare = SquareFromName(from);
    zug.ToSquare = SquareFromName(to);
    return IsLegalMove(p.board, zug, useInfo ? &p.info : nullptr);
}

TEST(Legality, TableOfCases) {
    struct Case { const char* fen; const char* from; const char* to; bool legal; const char* why; };
    const Case cases[] = {
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", "d4", "e3", true, "en passant"},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3", "d4", "e3", false, "no en-passant square"},
        {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", true, "queen-side castling"},
        {"4k3/8/8/8/8/8/8/Rb2K3 w Q - 0 1", "e1", "c1", false, "b1 occupied"},
        {"4k3/8/8/8/8/8/b7/R3K3 w Q - 0 1", "e1", "c1", true, "bishop attacks b1 only"},
        {"4k3/8/8/8/8/8/2b5/R3K3 w Q - 0 1", "e1", "c1", false, "bishop attacks d1"},
        {"4k3/8/8/8/8/8/8/R3K3 w K - 0 1", "e1", "c1", false, "no queen-side right"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", true, "king-side castling"},
        {"4k3/8/8/8/8/8/8/4K1NR w K - 0 1", "e1", "g1", false, "g1 occupied"},
        {"4k3/4r3/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", false, "castling out of check"},
        {"4k3/5r2/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", false, "castling through check"},
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", "d3", false, "pinned bishop"},
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "e5", true, "pinned rook along the pin"},
        {"8/8/8/8/8/4k3/8/4K3 w - - 0 1", "e1", "e2", false, "king next to king"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e8", "e7", false, "side not to move"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "d2", "d3", false, "empty from-square"},
        {"8/8/8/8/8/8/4P3/8 w - - 0 1", "e2", "e3", false, "mover has no king"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e4", true, "double step"},
        {"4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1", "e2", "e4", false, "double step blocked"},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", true, "promotion"},
        {"8/8/8/1Pp4r/8/8/8/K6k w - c6 0 1", "b5", "c6", true, "en passant"},
        {"8/8/8/KPp4r/8/8/8/7k w - c6 0 1", "b5", "c6", false, "en passant exposing the king on the rank"},
    };
    for (const Case& c : cases) EXPECT_EQ(legal(fromFen(c.fen), c.from, c.to), c.legal) << c.why;
}

TEST(Legality, EnPassantCopyRemovesTheCapturedPawn) {
    // The pawns on d4 and e4 shield the black king on a4 from the rook on h4; taking
    // en passant removes both from the rank.
    const Position p = fromFen("8/8/8/8/k2pP2R/8/8/4K3 b - e3 0 1");
    EXPECT_FALSE(legal(p, "d4", "e3"));
}

// The en-passant square counts only where the side to move can take there.
TEST(EnPassant, CapturableSquare) {
    struct Case { const char* fen; const char* square; const char* why; };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "", "no black pawn beside e4"},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", "e3", "d4 takes"},
        {"rnbqkbnr/ppppp1pp/8/4Pp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "f6", "white takes on the sixth rank"},
        {"rnbqkbnr/pppp1ppp/8/3Pp3/8/8/PPP1PPPP/RNBQKBNR w KQkq - 0 3", "", "no square given"},
        {"8/8/8/KPp4r/8/8/8/7k w - c6 0 1", "", "the only taker would expose its king"},
        {"1r2k3/8/8/1PpP4/8/8/8/1K6 w - c6 0 1", "c6", "b5 is pinned, d5 may take"},
        {"4k3/8/8/1P6/8/8/8/4K3 w - c6 0 1", "", "no pawn behind the square"},
        {"4k3/8/2n5/1Pp5/8/8/8/4K3 w - c6 0 1", "", "the square is occupied"},
    };
    for (const Case& c : cases) {
        const Position p = fromFen(c.fen);
        const std::int32_t square = CapturableEnPassantSquare(p.board, p.zug);
        EXPECT_EQ(square == 0 ? std::string() : SquareName(square), c.square) << c.why;
    }
}

TEST(Generators, NullListAnswersMinusOne) {
    EXPECT_EQ(QueenMoves(SqD1, White, StartBoard, nullptr), -1);
    EXPECT_EQ(PawnAttackers(SqE1, White, StartBoard, nullptr), -1);
    EXPECT_EQ(KingMovesFischer(SqE1, TZug{}, StartBoard, nullptr, nullptr), -1);
}

TEST(Generators, FindKing) {
    EXPECT_EQ(FindKing(true, StartBoard), SqE1);
    EXPECT_EQ(FindKing(false, StartBoard), SqE8);
    EXPECT_EQ(FindKing(true, EmptyBoard), -1);
}

TEST(Chess960, KingOnB1CastlesToG1WithMarker) {
    Position p = fromFen("1k5r/8/8/8/8/8/8/1K5R w K - 0 1", true);
    p.info.WhiteKingSquare = SqB1;
    p.info.WhiteRookKingSide = SqH1;
    p.info.WhiteRookQueenSide = 0;
    TSquareList list;
    KingMovesFischer(SqB1, p.zug, p.board, &p.info, &list);
    EXPECT_NE(std::find(list.begin(), list.end(), -27), list.end());
    EXPECT_TRUE(legal(p, "b1", "g1", true));
    EXPECT_FALSE(legal(p, "b1", "g1", false));  // standard chess: no such castling

    TSchachbrett board = p.board;
    TZug zug = p.zug;
    ApplyMove(board, zug, SqB1, SqG1, 0, &p.info);
    EXPECT_EQ(zug.CastlingKind, 3);
    EXPECT_EQ(board[SqG1], King);
    EXPECT_EQ(board[SqF1], Rook);
    EXPECT_EQ(board[SqH1], Empty);
    EXPECT_EQ(board[SqB1], Empty);
}

TEST(Chess960, RookOnKingDestination) {
    // King f1, rook g1: castling king-side leaves the king on g1 and the rook on f1.
    Position p = fromFen("r4k2/8/8/8/8/8/8/5KR1 w K - 0 1", true);
    p.info.WhiteRookKingSide = SqG1;
    TSchachbrett board = p.board;
    TZug zug = p.zug;
    ASSERT_TRUE(legal(p, "f1", "g1", true));
    ApplyMove(board, zug, SqF1, SqG1, 0, &p.info);
    EXPECT_EQ(zug.CastlingKind, 3);
    EXPECT_EQ(board[SqG1], King);
    EXPECT_EQ(board[SqF1], Rook);
    EXPECT_EQ(zug.CapturedPiece, 0);
}

TEST(ApplyMove, StateChanges) {
    struct Case {
        const char* fen; const char* from; const char* to; std::int32_t promotion;
        const char* after; std::int32_t castlingKind; std::int32_t victim;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e4", 0,
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", 0, "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 1", 1, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "c8", 0, "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 0 1", 2, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1", "a8", 0, "R3k2r/8/8/8/8/8/8/4K2R b Kk - 0 1", 0, 0},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", 0, "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1", 0, 64},
        {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8", Knight, "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1", 0, 0},
    };
    for (const Case& c : cases) {
        Position p = fromFen(c.fen);
        ApplyMove(p.board, p.zug, SquareFromName(c.from), SquareFromName(c.to), c.promotion, nullptr);
        EXPECT_EQ(PositionToFEN(p.board, p.zug, 1), c.after) << c.fen;
        EXPECT_EQ(p.zug.CastlingKind, c.castlingKind) << c.fen;
        EXPECT_EQ(p.zug.EnPassantVictim, c.victim) << c.fen;
    }
}

}  // namespace
