#include <gtest/gtest.h>

#include "rules/diagram.h"
#include "rules/fen.h"
#include "rules/position.h"
#include "rules/squares.h"

namespace {

struct FenRead {
    bool ok;
    TSchachbrett board = EmptyBoard;
    TZug zug;
    TFischerInfo info;
    std::int16_t moveNumber = 77;
};

FenRead read(const std::string& fen, bool withInfo = false) {
    FenRead r;
    r.ok = FENToPosition(fen, r.board, r.zug, withInfo ? &r.info : nullptr, r.moveNumber);
    return r;
}

TEST(Squares, NumberingsAndNames) {
    EXPECT_EQ(SquareToIndex64(21), 0);
    EXPECT_EQ(SquareToIndex64(98), 63);
    EXPECT_EQ(Index64ToSquare(0), 21);
    EXPECT_EQ(Index64ToSquare(63), 98);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(SquareToIndex64(Index64ToSquare(static_cast<std::uint8_t>(i))), i);
    EXPECT_EQ(SquareName(45), "e3");
    EXPECT_EQ(SquareName(29), "");
    EXPECT_EQ(SquareFromName("h8"), 98);
    EXPECT_EQ(SquareFromName("i1"), 0);
}

TEST(Squares, PercentCutsTowardZero) {
    EXPECT_EQ(Percent(1, 3), 33);
    EXPECT_EQ(Percent(2, 3), 66);
    EXPECT_EQ(Percent(5, 0), 0);
    EXPECT_EQ(Percent(5'000'000'000LL, 10'000'000'000LL), 50);  // beyond 32 bits
}

TEST(Fen, StartPositionRoundTrip) {
    TZug zug;
    zug.CastlingRights = CastleAll;
    EXPECT_EQ(PositionToFEN(StartBoard, zug, 1), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const FenRead r = read("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(IsStartPosition(r.board));
    EXPECT_EQ(r.zug.CastlingRights, CastleAll);
    EXPECT_EQ(r.moveNumber, 1);
}

TEST(Fen, EnPassantFieldTakesOnlyTheFile) {
    struct Case { const char* fen; std::int32_t side; std::int32_t square; };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", Black, 45},
        {"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 2", White, 75},
        {"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 2", White, 75},
        {"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq E6 0 2", White, 75},
    };
    for (const Case& c : cases) {
        const FenRead r = read(c.fen);
        ASSERT_TRUE(r.ok) << c.fen;
        EXPECT_EQ(r.zug.SideToMove, c.side) << c.fen;
        EXPECT_EQ(r.zug.EnPassantSquare, c.square) << c.fen;
    }
    const std::string first = cases[0].fen;
    const FenRead r = read(first);
    EXPECT_EQ(PositionToFEN(r.board, r.zug, r.moveNumber), first);
}

TEST(Fen, PlacementValidity) {
    struct Case { const char* fen; bool ok; };
    const Case cases[] = {
        {"", false},
        {"8/8/8/8/8/8/8 w - - 0 1", false},            // six separators
        {"4k3/8/8//8/8/8/8/4K3 w - - 0 1", false},     // eight separators
        {"4k3/8888/8/8/4K3 w - - 0 1", true},          // adjacent 8s count as separators
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {"ppppppppp/8/8/8/8/8/8/8 w - - 0 1", false},  // a piece beyond h8's row ... wraps below 0..63
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.fen).ok, c.ok) << c.fen;
}

TEST(Fen, FailureLeavesBoardAndRecordUntouched) {
    TSchachbrett board = StartBoard;
    TZug zug;
    zug.SideToMove = Black;
    zug.EnPassantSquare = 35;
    std::int16_t moveNumber = 9;
    EXPECT_FALSE(FENToPosition("8/8/8 w - - 0 1", board, zug, nullptr, moveNumber));
    EXPECT_TRUE(IsStartPosition(board));
    EXPECT_EQ(zug.SideToMove, Black);
    EXPECT_EQ(zug.EnPassantSquare, 35);
    EXPECT_EQ(moveNumber, 9);
}

TEST(Fen, UnknownPlacementCharacterUsesOneSquare) {
    const FenRead r = read("x3k3/8/8/8/8/8/8/4K3 w - - 0 1");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.board[SqA8], Empty);
    EXPECT_EQ(r.board[SqE8], -King);
}

TEST(Fen, MissingMoveNumberKeepsTheCallersValue) {
    const FenRead r = read("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.moveNumber, 77);
    EXPECT_EQ(r.zug.EnPassantSquare, 45);
}

TEST(Fen, RecordFieldsClearedOrKept) {
    TSchachbrett board;
    TZug zug;
    zug.FromSquare = 31;
    zug.ToSquare = 51;
    zug.PositionNag = 14;
    zug.ExtraNag = 3;
    zug.MoveNag = 2;
    zug.CapturedPiece = -4;
    zug.NodeMarks = 5;
    std::int16_t n = 1;
    ASSERT_TRUE(FENToPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1", board, zug, nullptr, n));
    EXPECT_EQ(zug.FromSquare, 31);
    EXPECT_EQ(zug.ToSquare, 51);
    EXPECT_EQ(zug.PositionNag, 14);
    EXPECT_EQ(zug.ExtraNag, 3);
    EXPECT_EQ(zug.MoveNag, 0);
    EXPECT_EQ(zug.CapturedPiece, 0);
    EXPECT_EQ(zug.NodeMarks, 0);
}

TEST(Fen, NoCastlingWritesDashEvenWithBitOne) {
    TZug zug;
    zug.CastlingRights = 1;
    EXPECT_EQ(PositionToFEN(StartBoard, zug, 3), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 3");
}

TEST(Fen, Chess960MarkerAndRookSquares) {
    TZug zug;
    zug.CastlingRights = CastleAll;
    TFischerInfo info;
    TSchachbrett board;
    std::int16_t n = 0;
    ASSERT_TRUE(FENToPosition("bqnb1rkr/pppppppp/8/8/8/8/PPPPPPPP/BQNB1RKR w KQkq - 0 1", board, zug, &info, n));
    const std::string written = PositionToFEN(board, zug, 12, &info);
    EXPECT_EQ(written, "bqnb1rkr/pppppppp/8/8/8/8/PPPPPPPP/BQNB1RKR w KQkq f1 0 12");

    ASSERT_TRUE(FENToPosition(written, board, zug, &info, n));
    EXPECT_TRUE(info.Active);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(info.WhiteKingSquare, SqG1);
    EXPECT_EQ(info.WhiteRookQueenSide, SqF1);
    EXPECT_EQ(info.WhiteRookKingSide, SqH1);
    EXPECT_EQ(info.BlackRookQueenSide, SqF8);
    EXPECT_EQ(info.BlackKingSquare, SqG8);

    // Only the marker sets the move number when no number follows.
    ASSERT_TRUE(FENToPosition("bqnb1rkr/pppppppp/8/8/8/8/PPPPPPPP/BQNB1RKR w KQkq f1", board, zug, &info, n));
    EXPECT_EQ(n, 1);
}

TEST(Fen, RookFileCastlingIsNotASideLetter) {
    struct Case { const char* fen; std::uint8_t rights; };
    const Case cases[] = {
        {"1rkr4/pppppppp/8/8/8/8/PPPPPPPP/1RKR4 w BDbd - 0 1", CastleAll},
        {"1rkr4/pppppppp/8/8/8/8/PPPPPPPP/1RKR4 w Db - 0 1", CastleWhiteKing | CastleBlackQueen},
        {"rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w HAha - 0 1", CastleAll},
    };
    for (const Case& c : cases) {
        const FenRead r = read(c.fen);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.zug.SideToMove, White) << c.fen;
        EXPECT_EQ(r.zug.CastlingRights, c.rights) << c.fen;
    }
}

TEST(StartArrays, ShuffledStartRecognised) {
    struct Case { const char* fen; bool shuffled; };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false},  // the standard array
        {"rbnqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RBNQKBNR w KQkq - 0 1", false},  // knights and bishops only
        {"bqnb1rkr/pppppppp/8/8/8/8/PPPPPPPP/BQNB1RKR w KQkq - 0 1", false},  // e-file empty: not an array
        {"bqnbrkrn/pppppppp/8/8/8/8/PPPPPPPP/BQNBRKRN w KQkq - 0 1", true},
        {"bqnbrkrn/pppppppp/8/8/4P3/8/PPPP1PPP/BQNBRKRN b KQkq - 0 1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsShuffledStartPosition(read(c.fen).board), c.shuffled) << c.fen;
}

TEST(Diagram, EmptyAndStartBoards) {
    const std::string frame = "   +---+---+---+---+---+---+---+---+";
    std::string expected = "\r\n";
    for (int rank = 8; rank >= 1; --rank)
        expected += "\r\n" + frame + "\r\n" + std::to_string(rank) + "  |   |   |   |   |   |   |   |   |";
    expected += "\r\n" + frame + "\r\n     a   b   c   d   e   f   g   h ";
    EXPECT_EQ(BoardToText(EmptyBoard, true), expected);

    const std::string english = BoardToText(StartBoard, true);
    EXPECT_NE(english.find("8  | *R| *N| *B| *Q| *K| *B| *N| *R|"), std::string::npos);
    EXPECT_NE(english.find("1  | R | N | B | Q | K | B | N | R |"), std::string::npos);
    const std::string german = BoardToText(StartBoard, false);
    EXPECT_NE(german.find("1  | T | S | L | D | K | L | S | T |"), std::string::npos);
    EXPECT_NE(german.find("2  | B | B |"), std::string::npos);
}

}  // namespace
