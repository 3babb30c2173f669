// The main window's file tools: the menu commands run on a worker thread, report, open
// the folder written into, and stop on Esc.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/files/file_tools.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "writer/threaded_file_appender.h"

namespace {

// Opens three_short_games.pgn with the documents folder pointed at a temporary folder. The
// folder-opening and report hooks are replaced by recorders, so nothing opens on the desktop and
// both can be checked. The constructor returns only once loading has ended and the list has its
// file.
struct TToolWindow {
    TToolWindow() : window({FixturePath("three_short_games.pgn")}) {
        window.State().Folders.DocumentsFolder = documents.path() + QLatin1Char('/');
        window.FileTools->OpenFolder = [this](const QString& folder) { opened << folder; };
        window.FileTools->ShowReport = [this](const QString&, const QStringList& lines) { report = lines; };
        window.show();
        EXPECT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().FileOpen(); }));
    }

    // True only if start reports a start, exactly one Finished arrives, and FinishBackgroundWrites
    // returns an empty result. The spy exists before start runs, so an early Finished is counted.
    // A false start skips both waits.
    bool RunToEnd(const std::function<bool()>& start) {
        QSignalSpy finished(window.FileTools, &TFileTools::Finished);
        return start() && WaitUntil([&] { return finished.count() == 1; }) && FinishBackgroundWrites().empty();
    }

    // Declared before window, so the temporary folder outlives the window; members are destroyed
    // in reverse order.
    QTemporaryDir documents;
    TMainForm window;
    QStringList opened;
    QStringList report;
};

// Counts games by the occurrences of "[Event " in the file. It returns -1 when the file cannot be
// opened, so a missing file never matches an expected count.
int GamesIn(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return int(file.readAll().count("[Event "));
}

TEST(FileTools, MenuClassifiesTheOpenFileIntoTheLanguagesFolderAndOpensIt) {
    ClearSettings();
    QSettings().setValue("Idioma", "English");
    TToolWindow tool;
    QAction* players = tool.window.findChild<QAction*>("actFClasificarJugadores");
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(tool.RunToEnd([&] {
        players->trigger();
        return true;
    }));
    const QString folder = tool.documents.filePath("Players/");
    EXPECT_EQ(tool.opened, QStringList{folder});
    // Three games take six appends into six files, so on average each game is written twice.
    EXPECT_EQ(tool.report.value(0), "games: 3, written: 3 (6 appends)");
    EXPECT_EQ(tool.report.value(1), "into: " + folder);
    EXPECT_EQ(tool.report.value(2), "files: 6");
    // The file is named after a player, so this game landed in that player's file exactly once.
    EXPECT_EQ(GamesIn(folder + "Anderssen, Adolf.pgn"), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 6);
}

// The language is switched after the window has opened. The report title, the lines and the
// category folder all follow it, here giving Italian texts.
TEST(FileTools, ReportFollowsALanguageSwitch) {
    ClearSettings();
    QSettings().setValue("Idioma", "English");
    TToolWindow tool;
    QString title;
    tool.window.FileTools->ShowReport = [&](const QString& shown, const QStringList& lines) {
        title = shown;
        tool.report = lines;
    };
    tool.window.SetLanguage(2);
    // Classify is called directly instead of through the menu; its return value tells whether the
    // command started.
    ASSERT_TRUE(tool.RunToEnd([&] { return tool.window.FileTools->Classify(TClassifyKind::Year); }));
    EXPECT_EQ(title, "Classifica le partite per");
    EXPECT_EQ(tool.report.value(0), "partite: 3, scritte: 3");
    EXPECT_EQ(tool.report.value(1), "destinazione: " + tool.documents.filePath("Anno/"));
    EXPECT_TRUE(tool.report.value(2).startsWith("file: ")) << tool.report.join('|').toStdString();
    // Unlike the documents folders, the category folder takes the language in force.
    EXPECT_EQ(tool.opened, QStringList{tool.documents.filePath("Anno/")});
}

TEST(FileTools, EscStopsAClassificationAndTheFolderStillOpens) {
    ClearSettings();
    TToolWindow tool;
    ASSERT_TRUE(tool.RunToEnd([&] {
        const bool started = tool.window.FileTools->Classify(TClassifyKind::Year);
        // Set right after the start, so the worker sees the request before it reports anything.
        // Even so, the folder is opened once and the report says the run was cancelled.
        tool.window.Files().CancelRequested = true;  // Esc before the first report
        return started;
    }));
    EXPECT_TRUE(tool.window.FileTools->LastReport().Cancelled);
    EXPECT_EQ(tool.opened.size(), 1);
    EXPECT_TRUE(tool.report.join('\n').contains("cancelled"));
}

TEST(FileTools, SortedCopyAscendingAndTheListBackInFileOrder) {
    ClearSettings();
    TToolWindow tool;
    const QString target = tool.documents.filePath("sorted.pgn");
    ASSERT_TRUE(tool.RunToEnd([&] { return tool.window.FileTools->SortedCopy(TSortKey::White, target); }));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The copy opens with two blank CRLF lines before its first game.
    EXPECT_TRUE(text.startsWith("\r\n\r\n[Event "));
    const qsizetype a = text.indexOf("[White \"A\"]"), anderssen = text.indexOf("Anderssen"), white = text.indexOf("[White \"White\"]");
    // Ascending by White: "A" comes before "Anderssen", which comes before "White".
    EXPECT_TRUE(a >= 0 && a < anderssen && anderssen < white) << text.toStdString();
    EXPECT_EQ(tool.window.Rejilla->List().SortKey(), TSortKey::FileOrder);
    EXPECT_TRUE(tool.window.Rejilla->isEnabled());
    // After a sorted copy, the folder opened is the one holding the target, here the documents
    // folder itself.
    EXPECT_EQ(tool.opened, QStringList{tool.documents.path()});
}

TEST(FileTools, EscDuringTheSortWritesNoCopyAndTheListStaysInFileOrder) {
    ClearSettings();
    TToolWindow tool;
    const QString target = tool.documents.filePath("sorted.pgn");
    ASSERT_TRUE(tool.RunToEnd([&] {
        const bool started = tool.window.FileTools->SortedCopy(TSortKey::Black, target);
        tool.window.Files().CancelRequested = true;
        return started;
    }));
    EXPECT_TRUE(tool.window.FileTools->LastReport().Cancelled);
    // When the sort is cancelled no file appears at all, nothing is opened, and the first row
    // still shows entry 0.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(tool.opened.isEmpty());
    EXPECT_EQ(tool.window.Rejilla->List().SortKey(), TSortKey::FileOrder);
    EXPECT_EQ(tool.window.Rejilla->List().EntryOfRow(0), 0);
}

TEST(FileTools, MergeIntoTheOpenFileIsRefusedAndWritesNothing) {
    ClearSettings();
    TToolWindow tool;
    const QString open = FixturePath("three_short_games.pgn");
    QFile original(open);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    ASSERT_TRUE(tool.RunToEnd([&] { return tool.window.FileTools->Merge({FixturePath("single_game.pgn")}, open); }));
    EXPECT_TRUE(tool.opened.isEmpty());
    EXPECT_TRUE(tool.report.join('\n').contains("open file"));
    // Rereads through the handle opened before the merge, to prove the refused merge left the open
    // file's bytes unchanged.
    original.seek(0);
    EXPECT_EQ(original.readAll(), before);

    const QString target = tool.documents.filePath("merged.pgn");
    // The open file may be a source: its 3 games plus the single game give 4 in a new target.
    ASSERT_TRUE(tool.RunToEnd([&] { return tool.window.FileTools->Merge({open, FixturePath("single_game.pgn")}, target); }));
    EXPECT_EQ(GamesIn(target), 4);
}

// The report waits for the games to reach the file and says what did not, in the
// interface language, as the command line does.
TEST(FileTools, MergeIntoAFileWaitingForRecoveryReportsTheGamesNotWritten) {
    // The target holds games a and b, and a backup file beside it holds game b. With that backup
    // present, the merge writes none of its game: the target keeps its 2 games, the report counts
    // 1 not written, and no folder is opened.
    ClearSettings();
    TToolWindow tool;
    const QString target = tool.documents.filePath("merged.pgn");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Event \"a\"]\n\n1. e4 *\n\n[Event \"b\"]\n\n1. d4 *\n");
    file.close();
    QFile backup(tool.documents.filePath("backup01.01.a_game2-2_merged.pgn"));
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.write("[Event \"b\"]\n\n1. d4 *\n");
    backup.close();
    tool.window.SetLanguage(2);
    ASSERT_TRUE(tool.RunToEnd([&] { return tool.window.FileTools->Merge({FixturePath("single_game.pgn")}, target); }));
    EXPECT_TRUE(tool.report.value(0).startsWith("partite: 1, scritte: 0, non scritte: 1 (an interrupted change left "))
        << tool.report.join('|').toStdString();
    EXPECT_FALSE(tool.window.FileTools->LastReport().Complete());
    EXPECT_TRUE(tool.opened.isEmpty());
    EXPECT_EQ(GamesIn(target), 2);
}

}  // namespace
