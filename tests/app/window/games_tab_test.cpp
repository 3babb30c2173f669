#include <gtest/gtest.h>

#include <QTreeView>
#include <QDockWidget>
#include <QTest>

#include "app/files/game_file_opener.h"
#include "app/board_panel/board_panel.h"
#include "app/window/main_form.h"
#include "app/workspace/workspace.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"

namespace {

QRect RowRect(TRejilla& rejilla, int row) {
    QTreeView* view = rejilla.View();
    return view->visualRect(view->model()->index(row, 0));
}

}  // namespace

// The opened file fills the games tab; a double click shows that game in the game tab.
TEST(GamesTab, OpenedFileListsItsGamesAndADoubleClickShowsOne) {
    ClearSettings();
    const QString fileName = FixturePath("three_short_games.pgn");
    TMainForm window({fileName});
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 3; }));
    EXPECT_EQ(window.ListPanel->windowTitle(), QStringLiteral("three_short_games"));
    EXPECT_EQ(window.Rejilla->View()->model()->rowCount(), 3);
    // The list and the notation as tabs, the list in front.
    window.Workspace->TabbedLayout();
    window.ListPanel->raise();
    ASSERT_TRUE(WaitUntil([&] { return PanelInFront(*window.ListPanel) && !PanelInFront(*window.NotationPanel); }));

    QTreeView* view = window.Rejilla->View();
    // A real double click: press and release, then the second press as a double click.
    const QPoint row = RowRect(*window.Rejilla, 1).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
    ASSERT_TRUE(WaitUntil([&] { return window.Game().CurrentGameId == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return PanelInFront(*window.NotationPanel) && !PanelInFront(*window.ListPanel); }))
        << "the game tab did not come forward";

    // The game opens at the last move of its main line; the keys step through it and the
    // board follows.
    TNotation& notation = window.Notacion->Notation();
    ASSERT_GT(notation.MainLineCount(), 0);
    EXPECT_TRUE(notation.AtLineEnd());
    EXPECT_TRUE(notation.IsInMainLine());
    auto boardPosition = [&] {
        TSchachbrett position;
        window.BoardPanel->Tablero->GetBoard(position);
        return position;
    };
    EXPECT_EQ(boardPosition(), notation.CurrentBoard);
    QTest::keyClick(window.Notacion, Qt::Key_Home);
    EXPECT_EQ(notation.CurrentNode, nullptr);
    EXPECT_EQ(boardPosition(), StartBoard);
    QTest::keyClick(window.Notacion, Qt::Key_Right);
    EXPECT_EQ(notation.CurrentNode, notation.RootLine->First);
    EXPECT_EQ(boardPosition(), notation.CurrentBoard);
}
