// The real window from the command line to the saved file: open, double-click a game,
// step with the keys, play a move on the board, have an illegal one refused, edit the
// header, save, and find on re-reading the file that only that game changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QDockWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/board_panel/board_panel.h"
#include "app/files/game_file_opener.h"
#include "app/game/header_dialog.h"
#include "app/window/main_form.h"
#include "board/brett.h"
#include "notation/gui/notation_view.h"
#include "rules/squares.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/board_drag.h"
#include "tests/app/window_support/saving_support.h"

namespace {

std::int32_t PieceOn(const TBrett& board, const char* square) {
    TSchachbrett position;
    board.GetBoard(position);
    return position[SquareFromName(square)];
}

TEST(EndToEnd, OpenPickStepPlayEditSaveAndReadBack) {
    ClearSettings();
    QTemporaryDir folder;
    const QString path = CopyFixture(folder, "three_short_games.pgn");
    const std::vector<std::string> before = GamesOf(path);
    ASSERT_EQ(before.size(), 3u);

    TMainForm window({path});
    window.State().Language = QStringLiteral("English");
    window.resize(1280, 800);
    window.show();
    TBrett& board = *window.BoardPanel->Tablero;
    TNotation& notation = window.Notacion->Notation();
    ASSERT_TRUE(WaitUntil([&] {
        return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 3 && window.Game().CurrentGameId == 0;
    }));

    // Double-click the second game ("Short draw": 1. d4 d5 2. c4 e6).
    window.ListPanel->raise();
    QTreeView* list = window.Rejilla->View();
    const QPoint row = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    ASSERT_TRUE(WaitUntil([&] { return window.Game().CurrentGameId == 1; }));
    EXPECT_EQ(PieceOn(board, "e6"), -Pawn);  // shown at its last move
    EXPECT_EQ(window.LabelBN->text(), QStringLiteral("2...e6"));

    // Home, then forward with the arrow key.
    QTest::keyClick(window.Notacion, Qt::Key_Home);
    EXPECT_EQ(PieceOn(board, "d2"), Pawn);
    EXPECT_EQ(window.LabelPGN->text(), QString());
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(window.Notacion, Qt::Key_Right);
        board.FinishAnimation();
    }
    EXPECT_EQ(PieceOn(board, "c4"), Pawn);
    EXPECT_EQ(window.LabelPGN->text(), QStringLiteral("c2c4"));
    QTest::keyClick(window.Notacion, Qt::Key_End);
    EXPECT_EQ(PieceOn(board, "e6"), -Pawn);

    // A legal move by mouse goes into the notation, the status bar and the board.
    DragOnBoard(board, "b1", "c3");
    EXPECT_EQ(notation.MainLineLength(), 5);
    EXPECT_NE(notation.GetPGN().find("3.Nc3"), std::string::npos) << notation.GetPGN();
    EXPECT_EQ(window.LabelPGN->text(), QStringLiteral("b1c3"));
    EXPECT_TRUE(window.LabelBN->text().endsWith(QStringLiteral("Nc3"))) << window.LabelBN->text().toStdString();
    EXPECT_EQ(PieceOn(board, "c3"), Knight);
    EXPECT_EQ(window.LabelPlyCount->text(), QStringLiteral("5"));
    EXPECT_FALSE(window.LabelOpening->text().isEmpty());
    EXPECT_EQ(window.FenItem->text(), QStringLiteral("rnbqkbnr/ppp2ppp/4p3/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR b KQkq - 0 1"));
    EXPECT_TRUE(notation.Modified);
    if (const QString shots = qEnvironmentVariable("VELTRANO_SCREENSHOTS"); !shots.isEmpty())
        window.grab().save(shots + QStringLiteral("/window_move_labels.png"));
    // An illegal one is refused: nothing changes.
    DragOnBoard(board, "d5", "d3");
    EXPECT_EQ(notation.MainLineLength(), 5);
    EXPECT_EQ(PieceOn(board, "d5"), -Pawn);
    EXPECT_EQ(PieceOn(board, "d3"), Empty);

    // The header edited in its dialog, then saved in place.
    AnswerHeaderDialog([](TfGuardarPartida& dialog) {
        dialog.eQuelle->setText(QStringLiteral("Edited draw"));
        dialog.seJahr->setValue(2026);
    });
    ASSERT_TRUE(window.EditHeaderAndSave());
    EXPECT_FALSE(notation.Modified);

    const std::vector<std::string> after = GamesOf(path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_NE(after[1].find("[Event \"Edited draw\"]"), std::string::npos) << after[1];
    EXPECT_NE(after[1].find("[Date \"2026.??.??\"]"), std::string::npos);
    EXPECT_NE(after[1].find("3.Nc3"), std::string::npos) << after[1];
}

}  // namespace
