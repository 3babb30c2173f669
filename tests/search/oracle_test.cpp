#include <gtest/gtest.h>

#include "position_from_fen.h"
#include "rules/movegen.h"
#include "rules/squares.h"
#include "search/minimax.h"

namespace {

using search::TMiniMax;

TEST(Oracle, IsLegalAnswers) {
    struct Case { const char* name; const char* fen; const char* from; const char* to; bool legal; };
    const Case cases[] = {
        {"castling short", "7k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", true},
        {"castling long", "7k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", true},
        {"castling through an attacked square", "5r1k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false},
        {"castling long beside it", "5r1k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", true},
        {"castling out of check", "4r2k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false},
        {"castling long, b1 attacked", "7k/8/8/8/8/3b4/8/R3K2R w Q - 0 1", "e1", "c1", true},
        {"castling long, d1 attacked", "7k/8/8/8/8/5b2/8/R3K2R w Q - 0 1", "e1", "c1", false},
        {"castling without the right", "7k/8/8/8/8/8/8/R3K2R w K - 0 1", "e1", "c1", false},
        {"castling black short", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8", "g8", true},
        {"en passant with the square", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", true},
        {"en passant without it", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5", "d6", false},
        {"en passant by Black", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "d4", "e3", true},
        {"promotion push", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", true},
        {"promotion capture", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8", true},
        {"pinned knight", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2", "c3", false},
        {"king beside the king", "8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", "d4", false},
        {"piece of the side not to move", "4k3/8/8/8/8/8/8/R3K3 b - - 0 1", "a1", "a5", false},
        {"from an empty square", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "b1", "b5", false},
        {"plain rook move", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a5", true},
    };
    TMiniMax oracle;
    for (const Case& c : cases) {
        const TestPosition position = PositionFromFen(c.fen);
        EXPECT_EQ(oracle.IsLegal(position.board, Candidate(position, SquareFromName(c.from), SquareFromName(c.to))),
                  c.legal)
            << c.name;
    }
}

TEST(Oracle, MoveIntoCheckSetsStatus3) {
    TMiniMax oracle;
    const TestPosition position = PositionFromFen("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1");
    EXPECT_FALSE(oracle.IsLegal(position.board, Candidate(position, SquareFromName("e2"), SquareFromName("c3"))));
    EXPECT_EQ(oracle.Status(), search::StatusOwnKingInCheck);
}

TEST(Oracle, IsMateAnswers) {
    struct Case { const char* name; const char* fen; bool mate; };
    const Case cases[] = {
        {"fool's mate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", true},
        {"the same without the queen", "rnb1kbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR w KQkq - 0 3", false},
        {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false},
        {"check with an escape", "4k3/8/8/8/8/8/8/4K2r w - - 0 1", false},
        {"back-rank mate", "R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", true},
        {"side not to move in check", "4k3/8/8/8/8/8/8/4K2q b - - 0 1", false},
    };
    TMiniMax oracle;
    for (const Case& c : cases) {
        const TestPosition position = PositionFromFen(c.fen);
        EXPECT_EQ(oracle.IsMate(position.board, position.zug), c.mate) << c.name;
    }
}

TEST(Oracle, IsMateFiresNoEvents) {
    TMiniMax oracle;
    int events = 0;
    oracle.OnStop = [&](TMiniMax&, TZug*, std::uint8_t) { ++events; };
    oracle.OnTrace = [&](TMiniMax&, const std::string&) { ++events; };
    const TestPosition position = PositionFromFen("R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1");
    EXPECT_TRUE(oracle.IsMate(position.board, position.zug));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(oracle.Depth(), 1);
}

TEST(Oracle, SuggestMoveProposesLegalMoves) {
    TMiniMax oracle;
    // A pinned knight has no legal move.
    const TestPosition pinned = PositionFromFen("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1");
    EXPECT_EQ(oracle.SuggestMove(pinned.board, pinned.zug, SquareFromName("e2")), 0);
    // A free rook: its proposed destination is legal; a pressed empty square gets its origin.
    const TestPosition rook = PositionFromFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    const std::uint8_t to = oracle.SuggestMove(rook.board, rook.zug, SqA1);
    ASSERT_NE(to, 0);
    EXPECT_TRUE(IsLegalMove(rook.board, Candidate(rook, SqA1, to), nullptr)) << SquareName(to);
    EXPECT_EQ(oracle.SuggestMove(rook.board, rook.zug, SquareFromName("a6")), SqA1);
    // A square nothing can reach.
    EXPECT_EQ(oracle.SuggestMove(rook.board, rook.zug, SquareFromName("h8")), 0);
}

}  // namespace

namespace {

TEST(Oracle, Chess960CastlingNeedsTheCastlingRequest) {
    // King on b1, king-side rook on h1: castling goes to g1.
    TestPosition position = PositionFromFen("1k5r/8/8/8/8/8/8/1K5R w K - 0 1");
    TFischerInfo info;
    info.Active = true;
    info.WhiteKingSquare = SqB1;
    info.WhiteRookKingSide = SqH1;
    info.BlackKingSquare = SqB1 + 70;
    info.BlackRookKingSide = SqH8;
    TMiniMax oracle;
    oracle.FischerInfo = &info;
    TZug castling = Candidate(position, SqB1, SqG1);
    castling.CastlingKind = 3;
    EXPECT_TRUE(oracle.IsLegal(position.board, castling));
    castling.CastlingKind = 0;
    EXPECT_FALSE(oracle.IsLegal(position.board, castling));  // a king step of five squares otherwise
    // A black rook on the king's path forbids it.
    position.board[SqE1 + 40] = -Rook;
    castling.CastlingKind = 3;
    EXPECT_FALSE(oracle.IsLegal(position.board, castling));
}

}  // namespace
