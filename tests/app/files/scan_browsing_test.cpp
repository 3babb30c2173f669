// The games of a file show while its scan still runs: the first game on the board, rows
// to scroll and choose, the game to step through. Writes wait for the end of the scan,
// and Esc still stops it. The scan is slowed by holding each of its progress reports.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <chrono>
#include <memory>
#include <thread>

#include "app/board_panel/board_panel.h"
#include "app/files/game_file_opener.h"
#include "app/game/game_session.h"
#include "app/widgets/status_progress.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/gui/game_columns.h"
#include "store/gui/rejilla.h"
#include "rules/position.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/saving_support.h"

namespace {

constexpr int Games = 300000;  // about 40 MB: the scan reads some 40 blocks, each with a report

QByteArray Game(int number) {
    return QStringLiteral("[Event \"Scan\"]\n[White \"Player %1\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                          "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n\n")
        .arg(number)
        .toUtf8();
}

class SlowScan : public testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        QSettings().setValue("Idioma", "Castellano");
        fileName = folder.filePath("many.pgn");
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int game = 0; game < Games; ++game) file.write(Game(game));
        file.close();
        window = std::make_unique<TMainForm>();
        window->show();
        // The worker waits for the answer to each report: holding the answer holds the scan.
        QObject::connect(&window->ProgressBar(), &QProgressBar::valueChanged, window.get(),
                         [] { std::this_thread::sleep_for(std::chrono::milliseconds(40)); });
    }

    bool Scanning() const { return window->GameFiles().Busy(); }
    int ShownRows() const { return window->Rejilla->View()->model()->rowCount(); }
    QString ShownWhite() const { return QString::fromStdString(window->Notacion->Notation().Header.White); }

    QTemporaryDir folder;
    QString fileName;
    std::unique_ptr<TMainForm> window;
};

TEST_F(SlowScan, TheListTheBoardAndSteppingWorkWhileTheScanRuns) {
    TMainForm& form = *window;
    form.OpenGameFile(fileName);
    ASSERT_TRUE(WaitUntil([&] { return ShownRows() > 0; }));
    ASSERT_TRUE(Scanning()) << "the scan ended before the first rows showed; slow it more";
    // The first game is on show, at its last move, with the board beside it.
    EXPECT_EQ(ShownWhite(), "Player 0");
    EXPECT_EQ(form.Game().CurrentGameId, 0);
    TNotation& notation = form.Notacion->Notation();
    auto boardPosition = [&] {
        TSchachbrett position;
        form.BoardPanel->Tablero->GetBoard(position);
        return position;
    };
    EXPECT_TRUE(notation.AtLineEnd());
    EXPECT_EQ(boardPosition(), notation.CurrentBoard);
    // The status bar counts the games found (the rows come in steps behind it).
    const QStringList count = form.ProgressBar().text().split(" · ");
    ASSERT_EQ(count.size(), 2) << form.ProgressBar().text().toStdString();
    EXPECT_GE(count[0].toLongLong(), ShownRows());
    EXPECT_TRUE(count[1].endsWith('%'));

    // Rows grow as the scan goes on; scrolled to the end, the list holds every game found
    // so far, and the last one reads from the file (a column too narrow for its text
    // shows it whole as the tool tip).
    const int early = ShownRows();
    ASSERT_TRUE(WaitUntil([&] { return ShownRows() > early + 1000; }));
    QTreeView* view = form.Rejilla->View();
    view->scrollToBottom();
    EXPECT_EQ(QString::number(ShownRows()), form.ProgressBar().text().split(" · ").value(0));
    const int last = ShownRows() - 1;
    form.Rejilla->ShowRow(last);
    const int white = int(TGameColumn::White);
    form.Rejilla->HeaderView()->resizeSection(white, 12);
    const QPoint cell(form.Rejilla->HeaderView()->sectionViewportPosition(white) + 4,
                      view->visualRect(view->model()->index(last, 0)).center().y());
    EXPECT_EQ(form.Rejilla->CellToolTip(cell), QStringLiteral("Player %1").arg(last));

    // A row chosen with Enter shows its game; the keys step through it and the board follows.
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return form.Game().CurrentGameId == last; }));
    EXPECT_EQ(ShownWhite(), QStringLiteral("Player %1").arg(last));
    QTest::keyClick(form.Notacion, Qt::Key_Home);
    EXPECT_EQ(boardPosition(), StartBoard);
    QTest::keyClick(form.Notacion, Qt::Key_Right);
    EXPECT_EQ(notation.CurrentNode, notation.RootLine->First);
    EXPECT_EQ(boardPosition(), notation.CurrentBoard);
    ASSERT_TRUE(Scanning()) << "the scan ended before the browsing was done; slow it more";

    // Sorting waits for the end: a click on a header changes nothing.
    form.Rejilla->SortBy(TSortKey::White);
    EXPECT_EQ(form.Rejilla->List().SortKey(), TSortKey::FileOrder);

    // Esc stops the scan: the list is marked partial, and the game and the row stay.
    QTest::keyClick(&form, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !Scanning(); }));
    TGameList& list = form.Rejilla->List();
    EXPECT_TRUE(list.ScanIncomplete());
    EXPECT_LT(list.GameTotal(), Games);
    EXPECT_EQ(ShownRows(), list.GameTotal());
    EXPECT_EQ(form.findChild<QLabel*>("LabelScanStopped")->text(),
              ScanStoppedText(list.GameTotal(), QStringLiteral("Castellano")));
    EXPECT_EQ(view->currentIndex().row(), last);
    EXPECT_EQ(form.Game().CurrentGameId, last);
    EXPECT_EQ(notation.CurrentNode, notation.RootLine->First);
}

TEST_F(SlowScan, AWriteIsRefusedWithAClearMessageUntilTheScanEnds) {
    TMainForm& form = *window;
    form.OpenGameFile(fileName);
    ASSERT_TRUE(WaitUntil([&] { return ShownRows() > 0; }));
    ASSERT_TRUE(Scanning());
    const QByteArray before = [&] {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
    }();
    TNotation& notation = form.Notacion->Notation();
    notation.Header.Black = "Edited";
    notation.SetModified(true);
    QString message;
    AnswerMessageBox(message);
    EXPECT_FALSE(form.SaveGame());
    EXPECT_EQ(message.toStdString(), "Las partidas del fichero aún se están leyendo; la partida se podrá guardar "
                                     "cuando termine la lectura.");
    EXPECT_TRUE(notation.Modified);
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(4096), before);
    }

    // Once the scan has ended the same save goes through, and the edited game stayed on show.
    ASSERT_TRUE(WaitUntil([&] { return !Scanning(); }, 120000));
    EXPECT_EQ(ShownRows(), Games);
    EXPECT_EQ(form.Game().CurrentGameId, 0);
    ASSERT_TRUE(form.SaveGame());
    EXPECT_FALSE(notation.Modified);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4096).contains("[Black \"Edited\"]"));
}

}  // namespace
