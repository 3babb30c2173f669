// The game list in the main window: the game shown on opening and by the command line's
// row, Enter after opening, sorting on the worker thread and its cancel by Esc, the mark
// of a scan cut short, and the column layout kept across starts.
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QDockWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "app/workspace/workspace.h"
#include "app/widgets/status_progress.h"
#include "store/gui/rejilla.h"
#include "notation/gui/notation_view.h"
#include "tests/app/support/app_test_support.h"

namespace {

// True once the opener is idle and the list holds exactly `rows` rows. Checking only that the
// opener is idle could pass before the scan has begun, so the row count is checked as well. False
// if `WaitUntil` gives up first.
bool WaitForGames(TMainForm& window, std::int64_t rows) {
    return WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == rows; });
}

// This is the row of the view's current index. Qt gives -1 when there is no current index, so a
// missing selection never equals a real row.
int CurrentRow(TMainForm& window) { return window.Rejilla->View()->currentIndex().row(); }

// The shown game as the notation writes it; empty when no game is shown.
QString GameText(TMainForm& window) {
    TNotation& notation = window.Notacion->Notation();
    // A notation with no moves and the default header's White counts as no game, so the caller
    // gets an empty string. Any game with moves, or with a White other than the default, goes on
    // to produce PGN text.
    if (notation.MainLineLength() == 0 && notation.Header.White == TEventData{}.White) return {};
    return QString::fromStdString(notation.GetPGN());
}

// Writes `games` games. Game k gets "Game k" as its Event and, as its White, "W" followed by games
// − k padded to six digits. With 300 games, game 1 gets W000299 and game 300 gets W000000, so
// sorting by White reverses the file order.
QString WriteGames(const QTemporaryDir& folder, const QString& name, int games) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (int game = 1; game <= games; ++game)
        file.write(QStringLiteral("[Event \"Game %1\"]\n[White \"W%2\"]\n[Result \"*\"]\n\n1. e4 e5 *\n\n")
                       .arg(game)
                       .arg(games - game, 6, 10, QLatin1Char('0'))
                       .toUtf8());
    return path;
}

void ClickHeader(TRejilla& rejilla, TGameColumn column) {
    QHeaderView* header = rejilla.HeaderView();
    // This is the centre of the column's section in the header viewport's coordinates.
    // `sectionViewportPosition` already allows for horizontal scrolling, so the click hits the
    // intended column even when the header is scrolled.
    const QPoint at(header->sectionViewportPosition(int(column)) + header->sectionSize(int(column)) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

TEST(GameListWindow, OpeningSelectsTheFirstRowAndShowsItsGame) {
    ClearSettings();
    TMainForm window({FixturePath("three_short_games.pgn")});
    window.show();
    ASSERT_TRUE(WaitForGames(window, 3));
    EXPECT_EQ(window.Game().CurrentGameId, 0);
    EXPECT_EQ(CurrentRow(window), 0);
    EXPECT_TRUE(GameText(window).contains("Anderssen"));
    EXPECT_TRUE(PanelInFront(*window.ListPanel)) << "the list stays in front";
    // Enter on a row chosen with the keyboard right after opening shows that game.
    QTest::keyClick(window.Rejilla->View(), Qt::Key_Down);
    // Down moves the current row to the second game before Return is pressed. The test then
    // expects game id 1, so Return must act on the row chosen with the keyboard.
    QTest::keyClick(window.Rejilla->View(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return window.Game().CurrentGameId == 1; }));
    EXPECT_TRUE(GameText(window).contains("Short draw"));
}

TEST(GameListWindow, CommandLineRowShowsThatGame) {
    // A valid row shows that game. A non-number, a row past the three games (9) or a negative row
    // all fall back to the first game, row 0. The current row and the selection must agree with
    // the shown game in every case.
    const struct {
        QString row;
        int shown;
    } cases[] = {{"2", 2}, {"1", 1}, {"x", 0}, {"9", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        ClearSettings();
        TMainForm window({FixturePath("three_short_games.pgn"), c.row});
        window.show();
        ASSERT_TRUE(WaitForGames(window, 3));
        ASSERT_TRUE(WaitUntil([&] { return window.Game().CurrentGameId == c.shown; })) << c.row.toStdString();
        EXPECT_EQ(CurrentRow(window), c.shown) << c.row.toStdString();
        EXPECT_EQ(window.Rejilla->SelectedRows(), (std::vector<std::int64_t>{c.shown})) << c.row.toStdString();
    }
}

TEST(GameListWindow, AnotherFileReplacesTheShownGameAndTheRowsAtOnce) {
    ClearSettings();
    TMainForm window({FixturePath("three_short_games.pgn"), "2"});
    window.show();
    ASSERT_TRUE(WaitForGames(window, 3));
    ASSERT_TRUE(WaitUntil([&] { return window.Game().CurrentGameId == 2; }));
    bool clearedAtStart = false;
    // The lambda records the window's state at the moment the new scan starts. This proves that
    // the old game and the old rows were gone before any row of the new file arrived.
    QObject::connect(&window.GameFiles(), &TGameFileOpener::ScanStarted, &window, [&] {
        clearedAtStart = window.Game().CurrentGameId == -1 && GameText(window).isEmpty() &&
                         window.Rejilla->View()->model()->rowCount() == 0;
    });
    window.OpenGameFile(FixturePath("single_game.pgn"));
    ASSERT_TRUE(WaitForGames(window, 1));
    EXPECT_TRUE(clearedAtStart);
    EXPECT_EQ(window.Game().CurrentGameId, 0);
    EXPECT_FALSE(GameText(window).contains("Scholar"));
}

TEST(GameListWindow, SortRunsOnTheWorkerAndEscKeepsTheEarlierOrder) {
    ClearSettings();
    QTemporaryDir folder;
    TMainForm window({WriteGames(folder, "games.pgn", 300)});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));  // the Esc key reaches its shortcut
    ASSERT_TRUE(WaitForGames(window, 300));
    TGameList& list = window.Rejilla->List();
    ClickHeader(*window.Rejilla, TGameColumn::White);
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy(); }));
    EXPECT_EQ(list.SortKey(), TSortKey::White);
    EXPECT_EQ(list.EntryOfRow(0), 299);  // W000000 is the last game's White
    EXPECT_EQ(window.ProgressBar().text(), "300");

    // Esc while the worker waits for its first progress answer.
    ClickHeader(*window.Rejilla, TGameColumn::EventSite);
    // Asserting Busy straight after the click makes sure the sort is still running when Esc
    // arrives. Otherwise the test would cancel nothing.
    ASSERT_TRUE(window.GameFiles().Busy());
    QTest::keyClick(window.Rejilla->View(), Qt::Key_Escape);  // where the focus is
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy(); }));
    // After the cancel, the key, the first row and the header's indicator all stay as the White
    // sort left them, and no row is lost.
    EXPECT_EQ(list.SortKey(), TSortKey::White);
    EXPECT_EQ(list.EntryOfRow(0), 299);
    EXPECT_EQ(window.Rejilla->HeaderView()->sortIndicatorSection(), int(TGameColumn::White));
    EXPECT_EQ(window.Rejilla->View()->model()->rowCount(), 300);

    // Another file comes in file order, and the header says so.
    window.OpenGameFile(FixturePath("three_short_games.pgn"));
    ASSERT_TRUE(WaitForGames(window, 3));
    // Opening a file resets the order to the number column, ascending, whatever sort the previous
    // file had.
    EXPECT_EQ(window.Rejilla->HeaderView()->sortIndicatorSection(), int(TGameColumn::Number));
    EXPECT_EQ(window.Rejilla->HeaderView()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST(GameListWindow, ScanStoppedByEscIsMarkedPartial) {
    ClearSettings();
    QTemporaryDir folder;
    const QString fileName = WriteGames(folder, "many.pgn", 5000);
    TMainForm window;
    window.show();
    // Esc pressed as the scan starts (what its key sets): it stops at its first report.
    QObject::connect(&window.GameFiles(), &TGameFileOpener::ScanStarted, &window,
                     [&] { window.Files().CancelRequested = true; });
    window.OpenGameFile(fileName);
    // `FileOpen` is checked as well as the opener being idle, so the wait cannot end before the
    // new file has been taken in.
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().FileOpen(); }));
    TGameList& list = window.Rejilla->List();
    ASSERT_TRUE(list.ScanIncomplete());
    // A total below the 5000 written games shows that the scan really stopped early rather than
    // finishing.
    ASSERT_LT(list.GameTotal(), 5000);
    const QString mark = ScanStoppedText(list.GameTotal());
    const auto* label = window.findChild<QLabel*>("LabelScanStopped");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), mark);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(window.ListPanel->windowTitle().contains(mark));

    window.OpenGameFile(FixturePath("three_short_games.pgn"));
    ASSERT_TRUE(WaitForGames(window, 3));
    // The mark belongs to the cut-short file only. A complete scan of another file hides the label
    // and drops the text from the panel's title.
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(window.ListPanel->windowTitle().contains("scan stopped"));
}

TEST(GameListWindow, ScanStoppedTextGroupsThousands) {
    // The count is grouped by thousands with commas, and a count under a thousand has no
    // separator.
    EXPECT_EQ(ScanStoppedText(489102), "489,102 games, scan stopped");
    EXPECT_EQ(ScanStoppedText(7), "7 games, scan stopped");
}

TEST(GameListWindow, ColumnLayoutIsKeptAcrossStarts) {
    ClearSettings();
    {
        TMainForm window;
        window.show();
        window.Rejilla->SetColumnShown(TGameColumn::WhiteElo, true);
        window.Rejilla->SetColumnWidths({50, 321});
        // Ending the first window inside the block means the second window is built afterwards.
        // The second window can therefore learn the shown column and the widths only from what the
        // first one left in the settings.
        window.close();
    }
    TMainForm window;
    window.show();
    EXPECT_TRUE(window.Rejilla->ColumnShown(TGameColumn::WhiteElo));
    EXPECT_EQ(window.Rejilla->ColumnWidths()[int(TGameColumn::White)], 321);
    // The widths count as chosen by the user, so a restart keeps them instead of applying the
    // default layout.
    EXPECT_TRUE(window.Rejilla->ColumnsSetByUser());
}
