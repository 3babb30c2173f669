// The board and the notation of the main window in step: moves dragged on the board go
// into the game (a mate marked "#"), stepping through the notation moves the board, and
// a position set up on the board becomes the game's start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/board_panel/board_panel.h"
#include "app/window/main_form.h"
#include "board/brett.h"
#include "notation/gui/notation_view.h"
#include "rules/fen.h"
#include "rules/squares.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/board_drag.h"

namespace {

std::int32_t PieceOn(TBrett& board, const char* square) {
    TSchachbrett position;
    board.GetBoard(position);
    return position[SquareFromName(square)];
}

struct ShownGame {
    TMainForm window;
    TBrett& board;
    TNotation& notation;
    explicit ShownGame(const char* movetext)
        : board(*window.BoardPanel->Tablero), notation(window.Notacion->Notation()) {
        ClearSettings();
        window.resize(1100, 700);
        window.show();
        window.ShowGame(QByteArray("[Event \"x\"]\n[White \"a\"]\n[Black \"b\"]\n\n") + movetext, 1);
    }
    // What the setup dialog does on OK: the board takes the position and announces it.
    bool SetUp(const char* fen, std::int32_t moveNumber) {
        TSchachbrett position{};
        TZug zug;
        std::int16_t fenMoveNumber = 1;
        if (!FENToPosition(fen, position, zug, nullptr, fenMoveNumber)) return false;
        board.SetPosition(position, zug);
        board.OnNewPosition(board, position, zug, moveNumber);
        return true;
    }
    std::string Moves() {
        std::string text;
        if (notation.RootLine == nullptr) return text;
        for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next)
            text += (text.empty() ? "" : " ") + MoveCoordinates(node->Zug);
        return text;
    }
};

TEST(BoardAndNotation, AMoveOnTheBoardGoesIntoTheGame) {
    ShownGame game("1. e4 e5 *");
    DragOnBoard(game.board, "g1", "f3");
    EXPECT_EQ(game.Moves(), "e2e4 e7e5 g1f3");
    EXPECT_EQ(game.notation.CurrentNode, game.notation.RootLine->First->Next->Next);
    EXPECT_TRUE(game.notation.Modified);
    DragOnBoard(game.board, "b8", "d7");  // illegal: refused by the oracle, nothing added
    EXPECT_EQ(game.Moves(), "e2e4 e7e5 g1f3");
}

TEST(BoardAndNotation, AMatingMoveIsMarked) {
    ShownGame game("1. f3 e5 2. g4 *");
    DragOnBoard(game.board, "d8", "h4");
    EXPECT_NE(game.notation.GetPGN().find("Qh4#"), std::string::npos) << game.notation.GetPGN() << game.Moves();
}

TEST(BoardAndNotation, SteppingThroughTheNotationMovesTheBoard) {
    ShownGame game("1. e4 e5 2. Nf3 *");
    EXPECT_EQ(PieceOn(game.board, "f3"), Knight);
    QTest::keyClick(game.window.Notacion, Qt::Key_Left);
    EXPECT_EQ(PieceOn(game.board, "f3"), Empty);
    EXPECT_EQ(PieceOn(game.board, "g1"), Knight);
    QTest::keyClick(game.window.Notacion, Qt::Key_Right);  // the next move is played on the board
    game.board.FinishAnimation();
    EXPECT_EQ(PieceOn(game.board, "f3"), Knight);
    EXPECT_EQ(PieceOn(game.board, "g1"), Empty);
}

TLastMove Move(const char* from, const char* to) { return {SquareFromName(from), SquareFromName(to)}; }

// The board marks the move that led to the shown position, whichever way the player got
// there, and none at the start.
TEST(BoardAndNotation, TheLastMoveMarkedFollowsTheGame) {
    ShownGame game("1. e4 e5 2. Nf3 (2. f4 exf4) Nc6 *");
    EXPECT_EQ(game.board.Marks().LastMove, Move("b8", "c6")) << "the game opens at its final position";
    QTest::keyClick(game.window.Notacion, Qt::Key_Left);
    EXPECT_EQ(game.board.Marks().LastMove, Move("g1", "f3")) << "a step back";
    const PBaum exf4 = game.notation.RootLine->First->Next->Next->Variations->First->Next;
    ASSERT_TRUE(game.notation.MoveAtPosition(exf4->LayoutStart));  // as a click on the move does
    game.notation.FireMoveChange(false);
    EXPECT_EQ(game.board.Marks().LastMove, Move("e5", "f4")) << "a jump into the variation";
    QTest::keyClick(game.window.Notacion, Qt::Key_Home);
    EXPECT_EQ(game.board.Marks(), TBoardMarks{}) << "the start";
    QTest::keyClick(game.window.Notacion, Qt::Key_Right);
    game.board.FinishAnimation();
    EXPECT_EQ(game.board.Marks().LastMove, Move("e2", "e4")) << "the next move played on the board";
    QTest::keyClick(game.window.Notacion, Qt::Key_End);
    DragOnBoard(game.board, "f1", "c4");
    EXPECT_EQ(game.Moves(), "e2e4 e7e5 g1f3 b8c6 f1c4");
    EXPECT_EQ(game.board.Marks().LastMove, Move("f1", "c4")) << "a move made on the board";
    DragOnBoard(game.board, "c4", "f8");  // refused: the mark stays on the move played
    EXPECT_EQ(game.board.Marks().LastMove, Move("f1", "c4"));
    game.window.StartNewGame();
    EXPECT_EQ(game.board.Marks(), TBoardMarks{}) << "a new game";
}

TEST(BoardAndNotation, TheKingInCheckIsMarkedUntilTheCheckIsGone) {
    ShownGame game("1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# *");
    EXPECT_EQ(game.board.Marks(), (TBoardMarks{Move("h5", "f7"), SquareFromName("e8"), {}}));
    QTest::keyClick(game.window.Notacion, Qt::Key_Left);
    EXPECT_EQ(game.board.Marks(), (TBoardMarks{Move("g8", "f6"), 0, {}}));
}

TEST(BoardAndNotation, APositionSetUpOnTheBoardBecomesTheStart) {
    ShownGame game("1. e4 e5 *");
    ASSERT_TRUE(game.SetUp("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 30));
    EXPECT_EQ(game.notation.StartMoveNumber, 30);
    EXPECT_EQ(game.board.Marks(), TBoardMarks{}) << "no move led to a set-up position";
    EXPECT_EQ(game.notation.MainLineLength(), 0);
    DragOnBoard(game.board, "e2", "e4");
    EXPECT_NE(game.notation.GetPGN().find("30.e4"), std::string::npos) << game.notation.GetPGN() << game.Moves();
}

TEST(BoardAndNotation, AChess960StartSetUpOnTheBoardReachesTheBoardAndTheOracle) {
    ShownGame game("1. e4 e5 *");
    EXPECT_EQ(game.board.FischerInfo, nullptr);
    ASSERT_TRUE(game.SetUp("nrbbqkrn/pppppppp/8/8/8/8/PPPPPPPP/NRBBQKRN w KQkq - 0 1", 1));
    ASSERT_NE(game.board.FischerInfo, nullptr);
    EXPECT_EQ(game.board.FischerInfo->WhiteKingSquare, SquareFromName("f1"));
    EXPECT_EQ(game.window.MMCheck.FischerInfo, game.board.FischerInfo);
    // A standard game shown afterwards is standard chess again.
    game.window.ShowGame("[Event \"x\"]\n\n1. d4 *\n", 2);
    EXPECT_EQ(game.board.FischerInfo, nullptr);
    EXPECT_EQ(game.window.MMCheck.FischerInfo, nullptr);
}

}  // namespace
