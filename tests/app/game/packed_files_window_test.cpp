// Compressed game files in the window: a zip archive with several game files asks which
// one to open (Cancel opens nothing), the file opens read-only, and saving a game of it
// writes into a .pgn file of the user's choice, never into the archive.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QTemporaryDir>

#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/saving_support.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PackedFilesWindow, AnArchiveAsksWhichFileAndItsGamesAreSavedElsewhere) {
    ClearSettings();
    QTemporaryDir folder;
    CopyFixture(folder, "three_short_games.pgn");
    QFile::copy(folder.filePath("three_short_games.pgn"), folder.filePath("second.pgn"));
    const QString archive = folder.filePath("two.zip");
    ASSERT_EQ(std::system(("cd '" + folder.path().toStdString() + "' && zip -q two.zip three_short_games.pgn second.pgn").c_str()), 0);
    const QByteArray archiveBytes = Bytes(archive);

    TMainForm window;
    window.State().Language = QStringLiteral("Castellano");
    QStringList offered;
    window.ArchiveEntryChooser = [&offered](const QString&, const QStringList& entries) -> std::optional<QString> {
        offered = entries;
        return std::nullopt;  // Esc
    };
    window.OpenGameFile(archive);
    EXPECT_EQ(offered, (QStringList{"three_short_games.pgn", "second.pgn"}));
    EXPECT_FALSE(window.GameFiles().Busy());
    EXPECT_FALSE(window.Rejilla->List().FileOpen());

    window.ArchiveEntryChooser = [](const QString&, const QStringList&) -> std::optional<QString> { return "second.pgn"; };
    window.OpenGameFile(archive);
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 3; }));
    TGameList& list = window.Rejilla->List();
    EXPECT_TRUE(list.IsPacked());
    EXPECT_EQ(QString::fromStdString(list.CurrentFileName()), archive + ":second.pgn");
    EXPECT_EQ(window.ListPanel->windowTitle(), QStringLiteral("two.zip:second.pgn"));
    ASSERT_TRUE(WaitUntil([&] { return window.Game().CurrentGameId == 0; }));

    TNotation& notation = window.Notacion->Notation();
    notation.Header.Event = "Edited";
    notation.SetModified(true);
    const QString other = folder.filePath("saved.pgn");
    window.SaveFileChooser = [&other] { return other; };
    AnswerHeaderDialog([](TfGuardarPartida&) {});
    window.SaveGame();
    const std::vector<std::string> saved = GamesOf(other);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("[Event \"Edited\"]"), std::string::npos);
    EXPECT_EQ(Bytes(archive), archiveBytes);
    EXPECT_EQ(list.RowCount(), 3);
}

// "x.pgn.gz" and "x.pgn" side by side are two files: the list tells which one is open.
TEST(PackedFilesWindow, TheListIsNamedAfterTheWholeCompressedFile) {
    ClearSettings();
    QTemporaryDir folder;
    CopyFixture(folder, "three_short_games.pgn");
    const std::string plain = folder.filePath("three_short_games.pgn").toStdString();
    for (const char* tool : {"gzip", "zstd -q"}) ASSERT_EQ(std::system((std::string(tool) + " -k '" + plain + "'").c_str()), 0);
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"three_short_games.pgn.gz", "three_short_games.pgn.gz"},
        {"three_short_games.pgn.zst", "three_short_games.pgn.zst"},
        {"three_short_games.pgn", "three_short_games"},
    };
    TMainForm window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        window.OpenGameFile(folder.filePath(c.file));
        ASSERT_TRUE(WaitUntil([&] {
            return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 3 &&
                   window.ListPanel->windowTitle() == QString::fromUtf8(c.title);
        })) << window.ListPanel->windowTitle().toStdString();
    }
}

}  // namespace
