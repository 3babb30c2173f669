// The opening tree beside the board: it follows the board's position, a row's move is
// played on the board, and a save that changes the file changes the tree.
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include <algorithm>
#include <QTableView>

#include "app/files/game_file_opener.h"
#include "app/positions/position_index_session.h"
#include "app/positions/tree_panel.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "store/list/game_filter.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/saving_support.h"

namespace {

struct TreeWindow {
    QTemporaryDir folder;
    QString path;
    TMainForm window;
    TNotation& notation;
    TreeWindow() : notation(window.Notacion->Notation()) {
        ClearSettings();
        qputenv("XDG_CACHE_HOME", folder.filePath(QStringLiteral("cache")).toUtf8());
        window.State().Language = QStringLiteral("Castellano");
        path = CopyFixture(folder, "three_short_games.pgn");
        window.OpenGameFile(path);
        EXPECT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 3; }));
        EXPECT_TRUE(WaitUntil([&] { return window.PositionIndex->Index() != nullptr; }));
    }
    ~TreeWindow() { qunsetenv("XDG_CACHE_HOME"); }
    void Show(int row) {
        TGameList& list = window.Rejilla->List();
        std::string text;
        std::int32_t gameID = -1;
        ASSERT_TRUE(list.GetGame(list.EntryOfRow(row), gameID, text));
        window.ShowGame(QByteArray::fromStdString(text), gameID);
    }
    // Each row as "move games +wins =draws -losses".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        const TTreeModel& model = window.Tree->Model();
        for (int r = 0; r < model.rowCount(); ++r) {
            const TTreeRowView& row = *model.Row(r);
            rows.push_back(row.Move.toStdString() + " " + std::to_string(row.Totals.games) + " +" +
                           std::to_string(row.Totals.whiteWins) + " =" + std::to_string(row.Totals.draws) + " -" +
                           std::to_string(row.Totals.blackWins));
        }
        return rows;
    }
};

using Rows = std::vector<std::string>;

TEST(TreePanel, FollowsTheBoardAndPlaysARowsMoveAsAStep) {
    TreeWindow open;
    open.Show(0);
    open.notation.FirstMove();
    EXPECT_EQ(open.Rows(), (Rows{"e4 2 +2 =0 -0", "d4 1 +0 =1 -0"}));
    open.notation.NextMove();
    EXPECT_EQ(open.Rows(), (Rows{"e5 2 +2 =0 -0"}));
    open.notation.NextMove();
    // Two moves of one game each: the tie keeps a fixed order, so compare as a set.
    Rows afterE5 = open.Rows();
    std::sort(afterE5.begin(), afterE5.end());
    EXPECT_EQ(afterE5, (Rows{"f4 1 +1 =0 -0", "\u2657c4 1 +1 =0 -0"}));
    // Back at the start, Enter on the first row steps along the game's own move.
    open.notation.FirstMove();
    QTableView* view = open.window.Tree->View();
    view->selectRow(0);
    emit open.window.Tree->MoveChosen(open.window.Tree->Model().Row(0)->Code);
    ASSERT_NE(open.notation.CurrentNode, nullptr);
    EXPECT_EQ(open.notation.CurrentNode, open.notation.RootLine->First);
    EXPECT_EQ(open.Rows(), (Rows{"e5 2 +2 =0 -0"}));
}

TEST(TreePanel, ASaveThatChangesTheFileChangesTheTree) {
    TreeWindow open;
    open.Show(1);
    ASSERT_EQ(open.window.Game().CurrentGameId, 1);
    open.notation.Header.Result = "0-1";
    open.notation.SetModified(true);
    ASSERT_TRUE(open.window.SaveGame());
    // Built again from the saved file in the background.
    EXPECT_TRUE(WaitUntil([&] { return open.window.PositionIndex->Index() != nullptr; }));
    open.notation.FirstMove();
    EXPECT_EQ(open.Rows(), (Rows{"e4 2 +2 =0 -0", "d4 1 +0 =0 -1"}));
}

// The second save comes while the first one's build may still run: that build is told to
// stop and not waited for, and only the last one's index is shown.
TEST(TreePanel, TwoSavesInARowShowTheTreeOfTheLast) {
    TreeWindow open;
    open.Show(1);
    for (const char* result : {"0-1", "1/2-1/2"}) {
        open.notation.Header.Result = result;
        open.notation.SetModified(true);
        ASSERT_TRUE(open.window.SaveGame());
    }
    EXPECT_TRUE(WaitUntil([&] { return open.window.PositionIndex->Index() != nullptr; }));
    open.notation.FirstMove();
    EXPECT_EQ(open.Rows(), (Rows{"e4 2 +2 =0 -0", "d4 1 +0 =1 -0"}));
}

// The filter's entries with their notes, as "entry:note".
std::vector<std::string> Filtered(TMainForm& window) {
    std::vector<std::string> shown;
    const TGameFilter* filter = window.Rejilla->Filter();
    if (!filter) return {"all"};
    for (const std::int64_t entry : filter->Entries())
        shown.push_back(std::to_string(entry) + ":" + std::string(filter->NoteOf(entry)));
    return shown;
}

void Trigger(TMainForm& window, const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
}

TEST(PositionSearch, FiltersTheListAtTheMoveAndNarrowsTheFilterBeforeIt) {
    TreeWindow open;
    open.Show(0);
    open.notation.FirstMove();
    open.notation.NextMove();
    open.notation.NextMove();  // after 1.e4 e5
    Trigger(open.window, "actTPartidasPosicion");
    EXPECT_EQ(Filtered(open.window), (Rows{"0:2.", "2:2."}));
    Trigger(open.window, "actTMismosPeones");
    EXPECT_EQ(Filtered(open.window), (Rows{"0:2.", "2:2."}));
    // Every game starts with all its pieces.
    Trigger(open.window, "actTMismoMaterial");
    EXPECT_EQ(Filtered(open.window), (Rows{"0:1.", "1:1.", "2:1."}));
    // A filter the header search left: a position search narrows it, and the next one
    // narrows the same filter again rather than the last result.
    open.window.Rejilla->SetFilter(TGameFilter({1, 2}));
    Trigger(open.window, "actTPartidasPosicion");
    EXPECT_EQ(Filtered(open.window), (Rows{"2:2."}));
    Trigger(open.window, "actTMismoMaterial");
    EXPECT_EQ(Filtered(open.window), (Rows{"1:1.", "2:1."}));
}

}  // namespace
