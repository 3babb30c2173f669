// "Buscar partidas duplicadas": the open file's duplicates become the list's filter, each
// game noted with its group and kind and the game to keep marked; a file without any
// leaves the list as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

#include "app/files/file_tools.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"

namespace {

// Writes the text to games.pgn in the given folder and returns its path. A failed open only fails
// the expectation, so the path is still returned and the window then meets a missing or empty
// file.
QString GameFile(const QTemporaryDir& folder, const QString& text) {
    const QString path = folder.filePath("games.pgn");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
}

// Builds one game in which only White and the moves vary. Two calls with the same arguments give
// identical games, and a prefix of the moves gives a shorter copy of the same game.
QString Game(const char* white, const char* moves) {
    return QStringLiteral("[Event \"E\"]\n[Date \"2020.01.02\"]\n[White \"%1\"]\n[Black \"B\"]\n\n%2\n\n")
        .arg(QString::fromUtf8(white), QString::fromUtf8(moves));
}

// What one run of the duplicates command leaves behind: the lines handed to the report hook, and a
// copy of the grid's filter, empty when the grid had none.
struct TFoundDuplicates {
    QStringList report;
    std::optional<TGameFilter> filter;
};

// The spy is made before the trigger, so a Finished sent at once is still counted. The filter is
// read only after that single Finished.
TFoundDuplicates FindIn(const QString& text) {
    QTemporaryDir folder;
    TMainForm window({GameFile(folder, text)});
    TFoundDuplicates found;
    window.FileTools->ShowReport = [&found](const QString&, const QStringList& lines) { found.report = lines; };
    window.show();
    EXPECT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().FileOpen(); }));
    QSignalSpy finished(window.FileTools, &TFileTools::Finished);
    QAction* action = window.findChild<QAction*>("actFduplicadas");
    EXPECT_NE(action, nullptr);
    if (action != nullptr) action->trigger();
    EXPECT_TRUE(WaitUntil([&] { return finished.count() == 1; }));
    // The filter is copied into the result because the window that owns it is destroyed when this
    // function returns.
    if (window.Rejilla->Filter() != nullptr) found.filter = *window.Rejilla->Filter();
    return found;
}

TEST(DuplicatesWindow, TheDuplicatesBecomeTheFilterWithTheirGroups) {
    ClearSettings();
    QSettings().setValue("Idioma", "English");
    // Games 0 and 3 are equal and game 2 is their prefix, so they form group 1. Games 1 and 4 are
    // equal and form group 2. That gives five entries and 2 + 1 = 3 copies beyond the games kept.
    const QString text = Game("A", "1. e4 e5 2. Nf3 *") + Game("C", "1. d4 d5 *") + Game("A", "1. e4 e5 *") +
                         Game("A", "1. e4 e5 2. Nf3 *") + Game("C", "1. d4 d5 *");
    const TFoundDuplicates found = FindIn(text);
    ASSERT_TRUE(found.filter);
    EXPECT_EQ(found.filter->Entries(), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    // Game 0 and game 3 are equally full; the earlier one in the file, game 0, carries the mark.
    EXPECT_EQ(found.filter->NoteOf(0), "Group 1, shorter copy · the fullest");
    EXPECT_EQ(found.filter->NoteOf(2), "Group 1, shorter copy");
    EXPECT_EQ(found.filter->NoteOf(1), "Group 2, same game · the fullest");
    EXPECT_EQ(found.filter->NoteOf(4), "Group 2, same game");
    EXPECT_EQ(found.report, QStringList{"2 groups of duplicate games, 3 copies."});
}

TEST(DuplicatesWindow, AFileWithoutDuplicatesKeepsItsList) {
    ClearSettings();
    QSettings().setValue("Idioma", "Castellano");
    // Same White but different moves, so no two games match; no filter is set and the report comes
    // in Spanish.
    const TFoundDuplicates found = FindIn(Game("A", "1. e4 *") + Game("A", "1. d4 *"));
    EXPECT_FALSE(found.filter);
    EXPECT_EQ(found.report, QStringList{"No hay partidas duplicadas."});
}

}  // namespace
