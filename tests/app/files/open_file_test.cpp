/*
 * Opens game files in the main window in each way the window offers: from the command line once
 * the window shows, from a second start of the program, and by dropping local files. It checks the
 * Spanish message boxes for a file that is missing or is not a game file. A large generated file
 * covers scans stopped by Esc, by closing the window and by destroying it. The helpers treat an
 * open as done only when the opener is no longer busy and the list names the expected file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <utility>

#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "app/desktop/single_instance.h"
#include "app/widgets/status_progress.h"
#include "store/index/pgn_index.h"
#include "tests/app/support/app_test_support.h"

namespace {

// The number of games in three_short_games.pgn.
constexpr int threeGames = 3;

// Must run before any TMainForm is made, because the window reads the "Idioma" setting that the
// Spanish texts below depend on.
void StartInSpanish() {
    ClearSettings();
    QSettings().setValue("Idioma", "Castellano");
}

// The list keeps its file name as a std::string. QFile::decodeName turns it back into a QString,
// so it compares with the path the test passed in.
QString OpenFileName(TMainForm& window) {
    return QFile::decodeName(QByteArray::fromStdString(window.GameFiles().List().CurrentFileName()));
}

// Waits for both conditions, because the name alone could match while the open is still running.
bool WaitForOpen(TMainForm& window, const QString& fileName) {
    return WaitUntil([&] { return !window.GameFiles().Busy() && OpenFileName(window) == fileName; });
}

// Writes games numbered 1 to games, each with an Event and a Result tag and the moves 1. e4 e5.
QString WriteManyGames(const QTemporaryDir& folder, int games) {
    const QString path = folder.filePath("many.pgn");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (int game = 1; game <= games; ++game) {
        file.write(QStringLiteral("[Event \"Game %1\"]\n[Result \"*\"]\n\n1. e4 e5 *\n\n").arg(game).toUtf8());
    }
    return path;
}

// Sends a drag enter, then a drop at the same point. The drop is sent even when the enter was
// refused, so a refused drag must also leave its drop without effect.
void Drop(TMainForm& window, QMimeData& data, bool expectAccepted) {
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_EQ(enter.isAccepted(), expectAccepted);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

}  // namespace

TEST(OpenFile, CommandLineFileOpensAfterTheWindowShows) {
    StartInSpanish();
    const QString fileName = FixturePath("three_short_games.pgn");
    TMainForm window({fileName, "1"});
    // Right after construction no file is open: the command-line file waits for the event loop to
    // run after show.
    EXPECT_TRUE(OpenFileName(window).isEmpty()) << "opened before the event loop ran";
    window.show();
    ASSERT_TRUE(WaitForOpen(window, fileName));
    EXPECT_EQ(window.GameFiles().List().GameTotal(), threeGames);
    // When the scan ends, the status progress text shows the game count alone.
    EXPECT_EQ(window.ProgressBar().text(), QString::number(threeGames));
}

TEST(OpenFile, MissingFileShowsTheOpenFileError) {
    StartInSpanish();
    TMainForm window({"/no/such/folder/games.pgn"});
    window.show();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = window.findChild<QMessageBox*>()) != nullptr; }));
    EXPECT_EQ(box->windowTitle(), "Abrir fichero");
    EXPECT_EQ(box->text(), "El fichero que intenta abrir no existe");
    EXPECT_EQ(box->informativeText(), "Compruebe que no ha eliminado el fichero o que la ruta existe");
    EXPECT_TRUE(OpenFileName(window).isEmpty());
}

TEST(OpenFile, FileThatIsNoGameFileIsRefusedWithAMessage) {
    StartInSpanish();
    QTemporaryDir folder;
    const QString fileName = folder.filePath("notes.pgn");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One hundred zero bytes under a .pgn name: the file exists but is refused as not a game file.
    file.write(QByteArray(100, '\0'));
    file.close();
    TMainForm window({fileName});
    window.show();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = window.findChild<QMessageBox*>()) != nullptr; }));
    EXPECT_EQ(box->text(), "El fichero que intenta abrir no es un fichero de partidas");
    EXPECT_TRUE(OpenFileName(window).isEmpty());
}

TEST(OpenFile, SecondStartHandsItsFileToTheRunningWindow) {
    StartInSpanish();
    TSingleInstance instance;
    // Claimed with no arguments, so this process is the running instance, and the arguments of a
    // later start reach the window through ArgumentsReceived.
    ASSERT_TRUE(instance.Claim({}));
    TMainForm window;
    QObject::connect(&instance, &TSingleInstance::ArgumentsReceived, &window, &TMainForm::ReceiveArguments);
    window.show();

    // The real program, started from the fixtures folder with a relative name.
    QProcess second;
    second.setWorkingDirectory(QStringLiteral(VELTRANO_FIXTURES));
    second.start(QStringLiteral(VELTRANO_PROGRAM), {"three_short_games.pgn"});
    ASSERT_TRUE(second.waitForStarted());
    // Allows up to 20000 ms for the second process to hand over its arguments and end. A process
    // still running is killed, so it does not outlive the test.
    const bool ended = WaitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000);
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the second start did not hand over and end";
    EXPECT_EQ(second.exitCode(), 0);
    // The second start passed a relative name from the fixtures folder, yet the running window
    // opens the full fixture path.
    EXPECT_TRUE(WaitForOpen(window, FixturePath("three_short_games.pgn")));
    EXPECT_EQ(window.GameFiles().List().GameTotal(), threeGames);
}

TEST(OpenFile, DroppedFilesOpenOneAfterTheOtherAndTheLastStays) {
    StartInSpanish();
    TMainForm window;
    window.show();
    QSignalSpy opened(&window, &TMainForm::GameFileOpened);
    const QStringList files = {FixturePath("three_short_games.pgn"), FixturePath("single_game.pgn")};
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(files[0]), QUrl("https://example.org/x.pgn"),
                  QUrl::fromLocalFile(files[1])});
    Drop(window, data, true);
    ASSERT_TRUE(WaitUntil([&] { return opened.size() == 2 && !window.GameFiles().Busy(); }));
    // GameFileOpened fires once for each local file, in the order dropped. The last file stays
    // open with its single game.
    EXPECT_EQ(opened.at(0).at(0).toString(), files[0]);
    EXPECT_EQ(opened.at(1).at(0).toString(), files[1]);
    EXPECT_EQ(OpenFileName(window), files[1]);
    EXPECT_EQ(window.GameFiles().List().GameTotal(), 1);
}

TEST(OpenFile, DropWithoutLocalFilesIsNotTaken) {
    StartInSpanish();
    TMainForm window;
    window.show();
    QMimeData data;
    data.setUrls({QUrl("https://example.org/x.pgn")});
    Drop(window, data, false);
    QMimeData text;
    text.setText("1. e4 e5");
    Drop(window, text, false);
    // Gives any queued open a moment to run before checking that nothing was opened.
    QTest::qWait(50);
    EXPECT_TRUE(OpenFileName(window).isEmpty());
}

// A file of many small games, so that its scan reports progress many times.
class LargeScan : public testing::Test {
protected:
    // Large enough that its scan reports progress many times, so Esc and close can land partway
    // through.
    static constexpr int games = 40000;

    void SetUp() override {
        StartInSpanish();
        fileName = WriteManyGames(folder, games);
        form = std::make_unique<TMainForm>();
        form->show();
    }

    QTemporaryDir folder;
    QString fileName;
    std::unique_ptr<TMainForm> form;  // made after the settings are set
};

TEST_F(LargeScan, EscCancelsTheScanAndKeepsTheGamesFound) {
    TMainForm& window = *form;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Esc at the first report that shows progress: the scan stops at that report.
    bool pressed = false;
    QObject::connect(&window.ProgressBar(), &QProgressBar::valueChanged, &window, [&] {
        // std::exchange lets only the first progress report press Esc; later reports find pressed
        // already true.
        if (!std::exchange(pressed, true)) {
            QTest::keyClick(&window, Qt::Key_Escape);
        }
    });
    window.OpenGameFile(fileName);
    ASSERT_TRUE(WaitForOpen(window, fileName));
    TGameList& index = window.GameFiles().List();
    EXPECT_TRUE(index.ScanIncomplete());
    // More than 50 and fewer than all 40000 games were kept from the stopped scan, and the status
    // text shows that partial total.
    EXPECT_GT(index.GameTotal(), 50);
    EXPECT_LT(index.GameTotal(), games);
    EXPECT_EQ(window.ProgressBar().text(), QString::number(index.GameTotal()));

    // The same name again scans the whole file; the earlier Esc does not cancel it.
    QObject::disconnect(&window.ProgressBar(), nullptr, &window, nullptr);
    window.OpenGameFile(fileName);
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && !index.ScanIncomplete(); }));
    EXPECT_EQ(index.GameTotal(), games);
}

TEST_F(LargeScan, ClosingDuringAScanStopsItAndThenCloses) {
    TMainForm& window = *form;
    window.OpenGameFile(fileName);
    // Asked for while the first scan runs, so this open waits its turn.
    window.OpenGameFile(FixturePath("single_game.pgn"));  // waiting; dropped by the close
    // close refuses at first while the scan runs, then the window hides once the worker has
    // stopped. The waiting open never runs, so the large file stays the open one with a partial
    // count.
    EXPECT_FALSE(window.close()) << "closed while the worker still held the index";
    ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
    EXPECT_FALSE(window.GameFiles().Busy());
    EXPECT_EQ(OpenFileName(window), fileName);
    EXPECT_LT(window.GameFiles().List().GameTotal(), games);
    // The language setting is still Spanish after the delayed close.
    EXPECT_EQ(QSettings().value("Idioma").toString(), "Castellano");
}

TEST_F(LargeScan, DestroyingTheWindowDuringAScanStopsTheWorker) {
    // The test passes if destroying the window mid-scan neither hangs nor crashes.
    form->OpenGameFile(fileName);
    ASSERT_TRUE(form->GameFiles().Busy());
    QTest::qWait(1);  // let a report or two cross over
    form.reset();     // must neither hang on the waiting worker nor leave it running
    QTest::qWait(10);
}
