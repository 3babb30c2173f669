// The panels around the board in the main window: the default arrangement with every panel
// in view and the board filling its room, the arrangement kept over a restart (and not
// taken from a larger screen), the "Ver" menu, the list's own Page keys and the focus
// after a row from the command line.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/board_panel/board_panel.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "app/workspace/workspace.h"
#include "engine/gui/analysis_control.h"
#include "notation/game/notation.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"

namespace {

QDockWidget* AnalysisPanel(TMainForm& window) { return window.Analysis->Window(); }

QAction& Action(TMainForm& window, const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

// A window at that size, not maximised (the offscreen screen is small).
void ShowAtSize(TMainForm& window, QSize size) {
    window.setWindowState(Qt::WindowNoState);
    window.resize(size);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.size() == size; }));
}

// Board left, notation right of it and the analysis under that, the list below them.
bool InDefaultPlaces(TMainForm& window) {
    const QRect board = window.BoardPanel->geometry(), notation = window.NotationPanel->geometry(),
                analysis = AnalysisPanel(window)->geometry(), list = window.ListPanel->geometry();
    return window.ListPanel->isVisible() && window.NotationPanel->isVisible() && AnalysisPanel(window)->isVisible() &&
           notation.left() > board.right() && analysis.left() > board.right() && analysis.top() > notation.bottom() &&
           list.top() > board.bottom() && list.top() > analysis.bottom() && list.width() > board.width() + notation.width();
}

QString GamesFile(const QTemporaryDir& folder, int games) {
    QByteArray text;
    for (int n = 0; n < games; ++n)
        text += "[Event \"E\"]\n[White \"W" + QByteArray::number(n) + "\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n";
    const QString path = folder.filePath(QStringLiteral("games.pgn"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return {};
    return path;
}

TEST(Workspace, DefaultLayoutShowsEveryPanelAroundASquareBoardThatFillsItsRoom) {
    ClearSettings();
    for (const QSize size : {QSize(1024, 600), QSize(1280, 800), QSize(800, 600)}) {
        TMainForm window;
        ShowAtSize(window, size);
        ASSERT_TRUE(WaitUntil([&] { return InDefaultPlaces(window); })) << size.width();
        const TBrett& board = *window.BoardPanel->Tablero;
        const auto room = [&] { return window.BoardPanel->size(); };
        // No band beside or below the board as wide as a square.
        EXPECT_TRUE(WaitUntil([&] { return std::abs(room().width() - room().height()) < board.Groesse(); }))
            << size.width() << ": " << room().width() << "x" << room().height() << " square " << board.Groesse();
        EXPECT_GE(8 * board.Groesse() + 32 + board.Groesse(), std::min(room().width(), room().height())) << size.width();
    }
}

TEST(Workspace, ArrangementSurvivesARestartButNotAMoveToASmallerScreen) {
    ClearSettings();
    {
        TMainForm window;
        ShowAtSize(window, {1000, 700});
        Action(window, "actVpestanas").trigger();
        Action(window, "actVanalisis").trigger();  // hides the analysis
        ASSERT_TRUE(window.tabifiedDockWidgets(window.ListPanel).contains(window.NotationPanel));
        ASSERT_TRUE(window.close());
    }
    {
        TMainForm restarted;
        ShowAtSize(restarted, {1000, 700});
        EXPECT_TRUE(restarted.tabifiedDockWidgets(restarted.ListPanel).contains(restarted.NotationPanel));
        EXPECT_EQ(restarted.dockWidgetArea(restarted.ListPanel), Qt::RightDockWidgetArea);
        EXPECT_TRUE(AnalysisPanel(restarted)->isHidden());
        EXPECT_FALSE(Action(restarted, "actVanalisis").isChecked());
        EXPECT_TRUE(Action(restarted, "actVpartidas").isChecked());
        EXPECT_FALSE(restarted.Workspace->FollowsWindowSize());
        EXPECT_TRUE(restarted.close());
    }
    // Kept on a screen larger than this one: arranged afresh for this one.
    QSettings().setValue("Ventana principal/DisposicionPantalla", QSize(5000, 4000));
    TMainForm smaller;
    ShowAtSize(smaller, {1000, 700});
    EXPECT_TRUE(smaller.Workspace->FollowsWindowSize());
    EXPECT_TRUE(WaitUntil([&] { return InDefaultPlaces(smaller); }));
}

TEST(Workspace, ViewMenuTogglesPanelsAndRestoresTheDefaultLayout) {
    ClearSettings();
    TMainForm window;
    ShowAtSize(window, {1100, 700});
    ASSERT_TRUE(WaitUntil([&] { return InDefaultPlaces(window); }));
    QAction& list = Action(window, "actVpartidas");
    ASSERT_TRUE(list.isChecked());
    list.trigger();
    EXPECT_TRUE(window.ListPanel->isHidden());
    window.NotationPanel->close();  // its title bar's close button
    EXPECT_FALSE(Action(window, "actVnotacion").isChecked());
    window.NotationPanel->setFloating(true);
    Action(window, "actVnotacion").trigger();
    EXPECT_TRUE(window.NotationPanel->isVisible());
    // Analysis on, then its panel closed: the analysis stops with it.
    window.actTAnalisisMotor->trigger();
    ASSERT_TRUE(window.actTAnalisisMotor->isChecked());
    EXPECT_TRUE(AnalysisPanel(window)->isVisible());
    Action(window, "actVanalisis").trigger();
    EXPECT_FALSE(window.actTAnalisisMotor->isChecked());
    EXPECT_FALSE(window.Analysis->BuiltInRunning() || window.Analysis->EngineRunning());

    Action(window, "actVdisposicion").trigger();
    EXPECT_FALSE(window.NotationPanel->isFloating());
    EXPECT_TRUE(WaitUntil([&] { return InDefaultPlaces(window); }));
    EXPECT_TRUE(list.isChecked());
}

// Page Down in the list moves the selection by a page, as in any list, and shows no game;
// elsewhere it steps to the next game.
TEST(Workspace, PageKeysPageTheListWhenItHasTheFocus) {
    ClearSettings();
    QTemporaryDir folder;
    const QString path = GamesFile(folder, 200);
    ASSERT_FALSE(path.isEmpty());
    TMainForm window({path});
    ShowAtSize(window, {1100, 700});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Game().CurrentGameId == 0; }));
    QTreeView* list = window.Rejilla->View();
    list->setFocus();
    const int rowHeight = list->visualRect(list->model()->index(0, 0)).height();
    ASSERT_GT(rowHeight, 0);
    const int page = list->viewport()->height() / rowHeight;
    ASSERT_GT(page, 2);
    QTest::keyClick(list, Qt::Key_PageDown);
    const int paged = list->currentIndex().row();
    EXPECT_GE(paged, page - 1);
    EXPECT_LE(paged, page + 1);
    EXPECT_EQ(window.Rejilla->SelectedRows(), std::vector<std::int64_t>{paged});
    EXPECT_EQ(window.Game().CurrentGameId, 0) << "paging shows no game";
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_GT(list->currentIndex().row(), paged + 1);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_NEAR(list->currentIndex().row(), paged, 1);

    const int current = list->currentIndex().row();
    window.BoardPanel->Tablero->setFocus();
    QTest::keyClick(window.BoardPanel->Tablero, Qt::Key_PageDown);
    EXPECT_EQ(window.Game().CurrentGameId, current + 1) << "from the board, the next game";
}

// After "veltrano FILE ROW" the keys move through that game at once.
TEST(Workspace, RowFromTheCommandLineTakesTheKeysAtOnce) {
    ClearSettings();
    QTemporaryDir folder;
    const QString path = GamesFile(folder, 5);
    TMainForm window({path, QStringLiteral("3")});
    ShowAtSize(window, {1100, 700});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Game().CurrentGameId == 3; }));
    TNotation& notation = window.Notacion->Notation();
    ASSERT_TRUE(notation.AtLineEnd());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == window.Notacion || window.Notacion->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Home);
    EXPECT_EQ(notation.CurrentNode, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(notation.CurrentNode, notation.RootLine->First);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_TRUE(notation.AtLineEnd());
}

}  // namespace
