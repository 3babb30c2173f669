// Saving the shown game from the main window: in place by its GameID (also in a sorted
// list), into another file or the open one, with no file open, and the header dialog
// driven as the player would.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "app/languages/captions.h"
#include "app/files/game_file_opener.h"
#include "app/game/header_dialog.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/saving_support.h"

namespace {

using OpenWindow = TThreeGamesWindow;

TEST(Saving, SaveGameReplacesTheShownGameByItsGameIdEvenInASortedList) {
    OpenWindow open;
    const std::vector<std::string> before = GamesOf(open.path);
    // Sorted by White: "A" (the third game) comes first.
    open.window.Rejilla->List().SortBy(TSortKey::White);
    open.Show(0);
    ASSERT_EQ(open.window.Game().CurrentGameId, 2);
    open.notation.Header.Event = "Edited";
    open.notation.SetModified(true);
    ASSERT_TRUE(open.window.SaveGame());
    EXPECT_FALSE(open.notation.Modified);
    const std::vector<std::string> after = GamesOf(open.path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_NE(after[2].find("[Event \"Edited\"]"), std::string::npos) << after[2];
    EXPECT_NE(after[2].find("[White \"A\"]"), std::string::npos);
}

TEST(Saving, ANewGameIsAppendedAndGetsItsGameId) {
    OpenWindow open;
    open.notation.NewGame();
    open.window.Game().CurrentGameId = -1;
    open.notation.Header.White = "New";
    ASSERT_TRUE(open.window.SaveGame());
    EXPECT_EQ(open.window.Game().CurrentGameId, 3);
    EXPECT_EQ(open.window.Rejilla->List().RowCount(), 4);
    ASSERT_EQ(GamesOf(open.path).size(), 4u);
    EXPECT_NE(GamesOf(open.path)[3].find("[White \"New\"]"), std::string::npos);
}

TEST(Saving, AFailedSaveSaysSoAndKeepsTheGameModified) {
    ClearSettings();
    TMainForm window;  // no file open: nowhere to save
    TNotation& notation = window.Notacion->Notation();
    window.ShowGame("[Event \"Loose\"]\n\n1. e4 *\n", -1);
    notation.SetModified(true);
    QString message;
    AnswerMessageBox(message);
    EXPECT_FALSE(window.SaveGame());
    EXPECT_EQ(message, Caption(TCaptionSlot::SaveGameFailed, window.State().Language));
    EXPECT_TRUE(notation.Modified);
    EXPECT_EQ(window.Game().CurrentGameId, -1);

    // The command, triggered before the idle timer has disabled it, asks nothing.
    auto* save = window.findChild<QAction*>(QStringLiteral("actPguardar"));
    ASSERT_NE(save, nullptr);
    save->setEnabled(true);
    QStringList boxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->close();
        }
    });
    closer.start(20);
    save->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(notation.Modified);
}

TEST(Saving, EditHeaderAndSaveWritesTheDialogsHeader) {
    OpenWindow open;
    open.Show(1);
    const std::vector<std::string> before = GamesOf(open.path);
    QString title;
    AnswerHeaderDialog([&](TfGuardarPartida& dialog) {
        title = dialog.windowTitle();
        dialog.eQuelle->setText(QStringLiteral("Match\r\nGame"));
        dialog.seJahr->setValue(2024);
        dialog.rbVerlust->setChecked(true);
    });
    ASSERT_TRUE(open.window.EditHeaderAndSave());
    EXPECT_EQ(title, QStringLiteral("White - Black    Short draw 1/2-1/2"));
    const std::vector<std::string> after = GamesOf(open.path);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    // A line end typed into a field never breaks its tag line.
    EXPECT_NE(after[1].find("[Event \"Match  Game\"]\n"), std::string::npos) << after[1];
    // The file's own line ends, LF, and no CR LF among them.
    EXPECT_EQ(after[1].find('\r'), std::string::npos) << after[1];
    EXPECT_NE(after[1].find("[Date \"2024.??.??\"]"), std::string::npos);
    EXPECT_NE(after[1].find("[Result \"0-1\"]"), std::string::npos);
    EXPECT_EQ(open.window.LabelPartida->text(), QStringLiteral("2"));

    // Cancel writes nothing and leaves the header alone.
    AnswerHeaderDialog([](TfGuardarPartida& dialog) { dialog.eQuelle->setText(QStringLiteral("Not this")); }, false);
    EXPECT_FALSE(open.window.EditHeaderAndSave());
    EXPECT_EQ(GamesOf(open.path), after);
    EXPECT_EQ(open.notation.Header.Event, "Match\r\nGame");
}

TEST(Saving, SaveAsIntoAnotherFileLeavesTheOpenFileAndTheModifiedFlag) {
    OpenWindow open;
    open.Show(1);
    const std::vector<std::string> before = GamesOf(open.path);
    const QString other = CopyFixture(open.folder, "single_game.pgn");
    open.notation.SetModified(true);
    QString title;
    AnswerHeaderDialog([&](TfGuardarPartida& dialog) { title = dialog.windowTitle(); });
    open.window.SaveGameAs(true, other);
    EXPECT_EQ(title, QStringLiteral("Guardar la partida single_game"));
    ASSERT_EQ(GamesOf(other).size(), 2u);
    EXPECT_NE(GamesOf(other)[1].find("[Event \"Short draw\"]"), std::string::npos);
    EXPECT_EQ(GamesOf(open.path), before);
    EXPECT_EQ(open.window.Rejilla->List().RowCount(), 3);
    EXPECT_TRUE(open.notation.Modified);
    // The shown game is still the open file's second game: "Guardar" puts it back there.
    EXPECT_EQ(open.window.Game().CurrentGameId, 1);

    // A target that does not exist yet is made.
    const QString fresh = open.folder.filePath("fresh.pgn");
    AnswerHeaderDialog([](TfGuardarPartida&) {});
    open.window.SaveGameAs(true, fresh);
    ASSERT_EQ(GamesOf(fresh).size(), 1u);
    EXPECT_EQ(GamesOf(open.path), before);
}

TEST(Saving, SaveInAnotherFileAsksForItsNameAndRemembersIt) {
    OpenWindow open;
    open.Show(1);
    const QString chosen = open.folder.filePath("chosen");  // the extension is added
    open.window.SaveFileChooser = [&chosen] { return chosen; };
    AnswerHeaderDialog([](TfGuardarPartida&) {});
    open.window.SaveGameAs();
    ASSERT_EQ(GamesOf(chosen + ".pgn").size(), 1u);
    EXPECT_EQ(open.window.State().LastFolder, open.folder.path() + "/");
    EXPECT_EQ(open.window.RecentLists.RecentFiles.value(0), chosen + ".pgn");
    open.window.SaveFileChooser = [&chosen] { return chosen + ".pgn"; };
    AnswerHeaderDialog([](TfGuardarPartida&) {});
    open.window.SaveGameAs();
    EXPECT_EQ(GamesOf(chosen + ".pgn").size(), 2u);  // added to, never replaced
    EXPECT_EQ(open.window.RecentLists.RecentFiles.count(chosen + ".pgn"), 1);
}

TEST(Saving, SaveAsIntoTheOpenFileAppendsACopy) {
    OpenWindow open;
    open.Show(0);
    open.notation.SetModified(true);
    AnswerHeaderDialog([](TfGuardarPartida& dialog) { dialog.eSite->setText(QStringLiteral("Copy")); });
    open.window.SaveGameAs(true, open.path);
    EXPECT_FALSE(open.notation.Modified);
    EXPECT_EQ(open.window.Game().CurrentGameId, 3);
    EXPECT_EQ(open.window.Rejilla->List().RowCount(), 4);
    EXPECT_EQ(open.window.LabelPartida->text(), QStringLiteral("4"));
    const std::vector<std::string> games = GamesOf(open.path);
    ASSERT_EQ(games.size(), 4u);
    EXPECT_NE(games[3].find("[Site \"Copy\"]"), std::string::npos);
    EXPECT_NE(games[3].find("Be7#"), std::string::npos);
}

TEST(Saving, SaveAsWithNoFileOpenCreatesAndOpensTheTarget) {
    ClearSettings();
    QTemporaryDir folder;
    TMainForm window;
    TNotation& notation = window.Notacion->Notation();
    window.ShowGame("[Event \"Loose\"]\n\n1. e4 *\n", -1);
    const QString target = folder.filePath("new.pgn");
    AnswerHeaderDialog([](TfGuardarPartida&) {});
    window.SaveGameAs(true, target);
    ASSERT_EQ(GamesOf(target).size(), 1u);
    EXPECT_NE(GamesOf(target)[0].find("[Event \"Loose\"]"), std::string::npos);
    EXPECT_TRUE(window.Rejilla->List().FileOpen());
    EXPECT_EQ(window.Rejilla->List().RowCount(), 1);
    EXPECT_EQ(window.Game().CurrentGameId, 0);
    EXPECT_FALSE(notation.Modified);
    // "Guardar" now replaces that game in its new file.
    notation.Header.Event = "Saved again";
    ASSERT_TRUE(window.SaveGame());
    ASSERT_EQ(GamesOf(target).size(), 1u);
    EXPECT_NE(GamesOf(target)[0].find("[Event \"Saved again\"]"), std::string::npos);
}

TEST(Saving, SaveAsInPlaceReplacesAndReportsItsOwnError) {
    OpenWindow open;
    open.Show(2);
    const std::vector<std::string> before = GamesOf(open.path);
    AnswerHeaderDialog([](TfGuardarPartida& dialog) { dialog.eWeiss->setText(QStringLiteral("Anon")); });
    open.window.SaveGameAs(false, open.path);
    const std::vector<std::string> after = GamesOf(open.path);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_NE(after[2].find("[White \"Anon\"]"), std::string::npos);

    // With no file open there is nothing to replace in.
    open.window.Rejilla->List().OpenFile(std::string());
    QString message;
    AnswerHeaderDialog([](TfGuardarPartida&) {});
    AnswerMessageBox(message);
    open.window.SaveGameAs(false, open.path);
    EXPECT_EQ(message, QStringLiteral("Error al guardar en Save"));
}

}  // namespace
