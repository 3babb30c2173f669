// The manual in the interface language: handed to the desktop, or shown in the program's
// own window when no desktop program opens it; the sample games shipped beside it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextBrowser>

#include "app/desktop/installation.h"
#include "app/files/game_file_opener.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/menu_test_support.h"

namespace {

// One row per interface language: column is the index given to SetLanguage, file the manual's name
// expected at the end of the opened path, and lang, heading and title are looked for in the page,
// in the built-in browser's text and in its window title.
struct TManualCase {
    int column;
    const char* file;
    const char* lang;     // the page's own language mark
    const char* heading;  // a heading of the page
    const char* title;    // the program's window title
};

// Rows are in column order: 0 Spanish, 1 English, 2 Italian.
constexpr TManualCase Manuals[] = {
    {0, "Veltrano-es.html", "lang=\"es\"", "Ficheros y partidas", "Contenidos de la ayuda"},
    {1, "Veltrano-en.html", "lang=\"en\"", "Files and games", "Help contents"},
    {2, "Veltrano-it.html", "lang=\"it\"", "File e partite", "Sommario della guida"},
};

// Returns the whole file, or an empty array when it cannot be opened, so a missing manual fails
// the contains check instead of the test.
QByteArray FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both commands hand their URL to the recorder, and Opened is cleared each round so that indices 0
// and 1 belong to the language just set.
TEST(Help, TheManualAndTheUnsetWebPagesOpenInTheInterfaceLanguage) {
    TRecordedHandOver handOver;
    TWindowWithGame shown("[Event \"t\"]\n\n1. e4 *\n");
    for (const TManualCase& c : Manuals) {
        shown.window.SetLanguage(c.column);
        handOver.Opened.clear();
        shown.Action("actAcontenidos").trigger();
        shown.Action("actAforo").trigger();  // no address set: the manual's web section
        // Stops the round here, because the lines below read Opened[1].
        ASSERT_EQ(handOver.Opened.size(), 2u) << c.file;
        const QUrl& manual = handOver.Opened[0];
        EXPECT_TRUE(manual.toLocalFile().endsWith(QString::fromLatin1(c.file))) << manual.toString().toStdString();
        EXPECT_TRUE(FileText(manual.toLocalFile()).contains(c.lang)) << c.file;
        // With no address set, the web command opens the same local manual, only with the fragment
        // "web".
        EXPECT_EQ(handOver.Opened[1].toLocalFile(), manual.toLocalFile());
        EXPECT_EQ(handOver.Opened[1].fragment(), "web");
    }
}

// OpenSucceeds false makes the hand-over fail, so the contents command falls back to a
// QTextBrowser named ManualWindow; the same main window is reused in a different language order
// from the table.
TEST(Help, WithoutADesktopProgramTheManualShowsInTheProgramsOwnWindow) {
    TRecordedHandOver handOver;
    handOver.OpenSucceeds = false;
    TWindowWithGame shown("[Event \"t\"]\n\n1. e4 *\n");
    for (const TManualCase& c : {Manuals[1], Manuals[0], Manuals[2]}) {
        shown.window.SetLanguage(c.column);
        shown.Action("actAcontenidos").trigger();
        // findChild searches under the main window, so the browser is its child even though
        // isWindow shows it as a top-level window.
        auto* manual = shown.window.findChild<QTextBrowser*>("ManualWindow");
        ASSERT_NE(manual, nullptr);
        EXPECT_TRUE(manual->isVisible());
        EXPECT_TRUE(manual->isWindow());
        EXPECT_EQ(manual->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(manual->toPlainText().contains(QString::fromUtf8(c.heading))) << c.file;
        // Closed after each round, so the next trigger has to show it again for isVisible to pass.
        manual->close();
    }
}

// The game-file opener loads in the background, so the test polls until it is no longer busy and a
// current file name is set.
TEST(Help, SampleGamesOpenFromWhereTheProgramFindsItsFiles) {
    TMainForm window;
    window.findChild<QAction*>("actAejemplos")->trigger();
    const auto openFile = [&] {
        // CurrentFileName is a std::string, and decodeName turns it back into a QString for
        // comparison with the installation's path.
        return QFile::decodeName(QByteArray::fromStdString(window.GameFiles().List().CurrentFileName()));
    };
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && !openFile().isEmpty(); }));
    EXPECT_EQ(openFile(), ThisInstallation().SampleGames);
    EXPECT_EQ(window.GameFiles().List().GameTotal(), 7);
}

}  // namespace
