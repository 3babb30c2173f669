// Files and games in the main window: stepping through the file, the read-only notice,
// deleting games, the recent and favourite entries, closing, and the save prompt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QDockWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/board_panel/board_panel.h"
#include "app/languages/captions.h"
#include "app/widgets/elided_label.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "app/widgets/message_box_title.h"
#include "app/widgets/status_progress.h"
#include "app/workspace/workspace.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/question_answers.h"

namespace {

bool WaitForGames(TMainForm& window, std::int64_t rows) {
    return WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == rows; });
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ShownWhite(TMainForm& window) { return QString::fromStdString(window.Notacion->Notation().Header.White); }

// Answers the next message box that comes up with the button of that text; reports
// whether one came up (named as given, when a name is given).
class TAnswer {
public:
    TAnswer(QString button, QString dialogName = {}) : button_(std::move(button)), name_(std::move(dialogName)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Try(); });
        timer_.start();
    }
    bool Asked() const { return asked_; }

private:
    void Try() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || (!name_.isEmpty() && box->objectName() != name_)) return;
        for (QAbstractButton* button : box->buttons())
            if (button->text().remove(QLatin1Char('&')) == button_) {
                asked_ = true;
                timer_.stop();
                button->click();
                return;
            }
    }
    QString button_, name_;
    QTimer timer_;
    bool asked_ = false;
};

// Cancels the named dialog whenever it is the active modal window.
class TCancelDialog {
public:
    explicit TCancelDialog(QString dialogName) : name_(std::move(dialogName)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->objectName() == name_) dialog->reject();
        });
        timer_.start();
    }

private:
    QString name_;
    QTimer timer_;
};

// A window opening the file as from the command line, after a first start's settings and
// with empty recent lists.
struct TOpenWindow {
    explicit TOpenWindow(const QString& file) : window({file}) {
        window.RecentLists = {};
        window.Beep = [this] { ++beeps; };
        window.show();
    }
    bool cleared = (ClearSettings(), true);
    TMainForm window;
    int beeps = 0;
};

}  // namespace

// Page Down on the last game shows the first with a beep, Page Up on the first the last;
// the keys work from the board (the list keeps them for its own paging), and arrows from
// the board move through the notation.
TEST(FilesAndGames, PageKeysStepThroughTheFileAndWrapWithABeep) {
    ClearSettings();
    QTemporaryDir folder;
    TOpenWindow open(WriteShortGames(folder, "games.pgn", 3));
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 3));
    QTreeView* list = window.Rejilla->View();
    TBrett* board = window.BoardPanel->Tablero;
    board->setFocus();
    const struct {
        Qt::Key key;
        const char* white;
        int beeps;
    } steps[] = {{Qt::Key_PageDown, "G1", 0}, {Qt::Key_PageDown, "G2", 0}, {Qt::Key_PageDown, "G0", 1},
                 {Qt::Key_PageUp, "G2", 2},   {Qt::Key_PageUp, "G1", 2}};
    for (const auto& step : steps) {
        QTest::keyClick(board, step.key);
        EXPECT_EQ(ShownWhite(window), step.white);
        EXPECT_EQ(open.beeps, step.beeps) << step.white;
        EXPECT_EQ(list->currentIndex().row(), window.Game().CurrentGameId);
        EXPECT_EQ(window.LabelPartida->text(), QString::number(window.Game().CurrentGameId + 1));
    }
    // As tabs, stepping keeps the list in front.
    window.Workspace->TabbedLayout();
    window.ListPanel->raise();
    ASSERT_TRUE(WaitUntil([&] { return PanelInFront(*window.ListPanel) && !PanelInFront(*window.NotationPanel); }));
    QTest::keyClick(board, Qt::Key_PageDown);
    EXPECT_EQ(ShownWhite(window), "G2");
    EXPECT_TRUE(WaitUntil([&] { return PanelInFront(*window.ListPanel) && !PanelInFront(*window.NotationPanel); }));

    TNotation& notation = window.Notacion->Notation();
    ASSERT_TRUE(notation.AtLineEnd());
    window.BoardPanel->Tablero->setFocus();
    QTest::keyClick(window.BoardPanel->Tablero, Qt::Key_Home);
    EXPECT_EQ(notation.CurrentMovePos(), -1) << "Home from the board goes to the notation";
    QTest::keyClick(window.BoardPanel->Tablero, Qt::Key_Right);
    EXPECT_EQ(notation.CurrentNode, notation.RootLine->First);
}

// A file without write permission shows the notice and the read-only image; a writable
// one the other image and no notice. A window without a language set speaks English.
TEST(FilesAndGames, ReadOnlyFileIsAnnounced) {
    QTemporaryDir folder;
    for (const bool readOnly : {true, false}) {
        const QString path = WriteShortGames(folder, readOnly ? "locked.pgn" : "open.pgn", 2);
        if (readOnly) QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        TOpenWindow open(path);
        TMainForm& window = open.window;
        ASSERT_TRUE(WaitForGames(window, 2));
        auto* notice = window.findChild<QMessageBox*>(QStringLiteral("DialogSoloLectura"));
        EXPECT_EQ(notice != nullptr, readOnly);
        if (notice != nullptr) {
            EXPECT_EQ(notice->windowTitle(), "File properties");
            EXPECT_EQ(notice->text(), "File read-only");
            EXPECT_EQ(notice->informativeText(), "The file that has opened is marked as read-only");
            notice->close();
        }
        EXPECT_EQ(window.LabelLectura->property("ImageIndex").toInt(), readOnly ? 0 : 1);
        EXPECT_EQ(window.LabelLectura->toolTip(), readOnly ? "The open file is only reading"
                                                           : "The open file is in reading and writing");
        EXPECT_FALSE(window.LabelLectura->pixmap().isNull());
    }
}

// The notice and the hint speak the window's language.
TEST(FilesAndGames, ReadOnlyNoticeSpeaksTheWindowsLanguage) {
    QTemporaryDir folder;
    const QString path = WriteShortGames(folder, "locked.pgn", 2);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ClearSettings();
    QSettings().setValue("Idioma", "Castellano");
    TMainForm window({path});
    window.RecentLists = {};
    window.show();
    ASSERT_TRUE(WaitForGames(window, 2));
    auto* notice = window.findChild<QMessageBox*>(QStringLiteral("DialogSoloLectura"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowTitle(), "Características del fichero");
    EXPECT_EQ(notice->text(), "Fichero de solo lectura");
    EXPECT_EQ(notice->informativeText(), "El fichero que ha abierto está marcado como de sólo lectura");
    EXPECT_EQ(window.LabelLectura->toolTip(), "El fichero abierto es de solo lectura");
    // The short notice under its long Spanish title: the title must not be cut.
    EXPECT_TRUE(WaitUntil([&] { return notice->isVisible(); }));
    EXPECT_GE(notice->width(), TitleBarWidth(*notice));
    notice->close();
}

// Three selected games go after the confirmation in one rewrite of the file, whose
// progress (the backup of the tail, then its move) is reported up to 100 percent.
TEST(FilesAndGames, DeletingSelectedGamesKeepsTheOthersAndReportsProgress) {
    QTemporaryDir folder;
    TOpenWindow open(WriteShortGames(folder, "games.pgn", 6));
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 6));
    QTreeView* view = window.Rejilla->View();
    view->selectionModel()->clearSelection();
    for (const int row : {1, 3, 4})
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::vector<int> reported;
    QObject::connect(&window.ProgressBar(), &QProgressBar::valueChanged, [&](int value) {
        if (value != 0) reported.push_back(value);
    });
    TQuestionAnswers answers(window, {QMessageBox::DestructiveRole});
    window.findChild<QAction*>(QStringLiteral("actPeliminar"))->trigger();
    EXPECT_EQ(answers.TakeNames(), QStringList{"DialogEliminarPartidas"});
    ASSERT_TRUE(WaitForGames(window, 3));
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 100);
    TGameList& list = window.Rejilla->List();
    ASSERT_EQ(list.RowCount(), 3);
    QStringList whites;
    for (std::int64_t row = 0; row < 3; ++row) {
        std::string text;
        std::int32_t id = 0;
        ASSERT_TRUE(list.GetGame(list.EntryOfRow(row), id, text));
        whites << QString::fromStdString(text).section(QStringLiteral("[White \""), 1).section('"', 0, 0);
    }
    EXPECT_EQ(whites, (QStringList{"G0", "G2", "G5"}));
    EXPECT_EQ(window.ProgressBar().text(), "3");
    EXPECT_TRUE(window.isEnabled());
}

// The rewrite runs on the worker: the window handles its events meanwhile, and Esc while
// the backup of the tail is made stops the deletion with the file as it was.
TEST(FilesAndGames, EscStopsADeletionBeforeTheFileChanges) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.pgn"));
    const auto tags = [](const char* white) { return QByteArray("[Event \"E\"]\n[White \"") + white + "\"]\n\n"; };
    {
        // A long comment makes the backup a copy of several pieces, each reported.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tags("G0") + "1. e4 *\n\n" + tags("G1") + "{");
        file.write(QByteArray(20 << 20, 'x'));
        file.write("} 1. d4 *\n\n" + tags("G2") + "1. c4 *\n");
    }
    TOpenWindow open(path);
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 3));
    const QByteArray before = ReadFile(path);
    bool handledMeanwhile = false;
    QTimer::singleShot(0, &window, [&] { handledMeanwhile = window.GameFiles().Busy(); });
    bool escPressed = false;
    QObject::connect(&window.ProgressBar(), &QProgressBar::valueChanged, [&](int value) {
        if (escPressed || value <= 0 || value >= 100) return;
        escPressed = true;
        QTest::keyClick(window.Rejilla->View(), Qt::Key_Escape);
    });
    window.activateWindow();
    window.DeleteRows({0, 2});
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy(); }));
    EXPECT_TRUE(handledMeanwhile) << "the window waited for the rewrite";
    ASSERT_TRUE(escPressed) << "no report in the middle of the backup";
    EXPECT_TRUE(ReadFile(path) == before) << "the file changed";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"long.pgn"}) << "a backup was left";
    EXPECT_EQ(window.Rejilla->List().RowCount(), 3);
    EXPECT_EQ(window.ProgressBar().text(), "3");
    // Esc stopped that one only.
    window.DeleteRows({0, 2});
    ASSERT_TRUE(WaitForGames(window, 1));
    EXPECT_TRUE(ReadFile(path).startsWith(tags("G1")));
}

// The title and the recent entry of a game without a year leave the year out; its
// favourite entry keeps a year of 0.
TEST(FilesAndGames, GameWithoutAYear) {
    QTemporaryDir folder;
    const QString path = WriteShortGames(folder, "games.pgn", 3);
    TOpenWindow open(path);
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 3));
    window.StepGame(true);
    ASSERT_EQ(window.Game().CurrentGameId, 1);
    EXPECT_EQ(PanelTitle(*window.NotationPanel), "G1 - B   Linares Open 1-0");
    ASSERT_FALSE(window.RecentLists.RecentGames.isEmpty());
    EXPECT_EQ(window.RecentLists.RecentGames.first().Text, path + " 2 - G1 - B   Linares Open 1-0");
    window.MarkFavouriteGame();
    ASSERT_EQ(window.RecentLists.FavouriteGames.size(), 1);
    EXPECT_EQ(window.RecentLists.FavouriteGames.first().Text, path + " 2 - G1 - B   Linares Open (0) 1-0");
    window.StepGame(true);
    EXPECT_EQ(window.RecentLists.RecentGames.first().Text, path + " 3 - G2 - B   Linares Open (1990) 1-0");
    EXPECT_EQ(window.RecentLists.RecentGames.size(), 3) << "the first game, shown on opening, is there too";

    // The menu shows the entries without their folder; choosing one shows that game.
    const QList<QAction*> entries = window.findChild<QMenu*>(QStringLiteral("mnuRecientesPartidas"))->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), "&1 games.pgn 3 - G2 - B   Linares Open (1990) 1-0");
    entries[2]->trigger();
    EXPECT_TRUE(WaitUntil([&] { return window.Game().CurrentGameId == 0 && !window.GameFiles().Busy(); }));
    EXPECT_EQ(ShownWhite(window), "G0");
}

// An entry whose file ends in ".PGN" and whose folder holds " - " and ".pgn" opens its
// file and shows its game, also after the lists went through "setup.ini".
TEST(FilesAndGames, RecentGameEntryKeepsItsPathApart) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("a - b.pgn games"));
    const QString path = WriteShortGames(folder, "a - b.pgn games/Old - 2.PGN", 4);
    TRecentGame entry;
    {
        TOpenWindow open(path);
        TMainForm& window = open.window;
        ASSERT_TRUE(WaitForGames(window, 4));
        window.StepGame(false);  // the last game, number 4
        entry = window.RecentLists.RecentGames.first();
        EXPECT_EQ(entry.Path, path);
        EXPECT_EQ(entry.Number(), 4);
        EXPECT_EQ(entry.MenuText(), "Old - 2.PGN 4 - G3 - B   Linares Open (1990) 1-0");
        const QString ini = folder.filePath("setup.ini");
        SaveRecentLists(ini, window.RecentLists);
        EXPECT_EQ(LoadRecentLists(ini).RecentGames, window.RecentLists.RecentGames);
    }
    TOpenWindow other(FixturePath("three_short_games.pgn"));
    TMainForm& window = other.window;
    ASSERT_TRUE(WaitForGames(window, 3));
    window.OpenGameEntry(entry);
    ASSERT_TRUE(WaitUntil([&] { return window.Files().CurrentFileName() == path && window.Game().CurrentGameId == 3; }));
    EXPECT_EQ(ShownWhite(window), "G3");

    // A list written without the paths is read as before: such an entry finds no file.
    EXPECT_TRUE(GameEntryFromText(entry.Text).Path.isEmpty());
    window.OpenGameEntry(GameEntryFromText(entry.Text));
    QTest::qWait(50);
    EXPECT_EQ(window.Game().CurrentGameId, 3);
}

// "Cerrar" leaves no file, no game number and the first captions.
TEST(FilesAndGames, StateAfterClosing) {
    TOpenWindow open(FixturePath("three_short_games.pgn"));
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 3));
    ASSERT_FALSE(window.LabelPartida->text().isEmpty());
    ASSERT_FALSE(window.LabelOpening->text().isEmpty()) << "the King's Gambit has a NIC code";
    EXPECT_EQ(window.ListPanel->windowTitle(), "three_short_games");
    window.findChild<QAction*>(QStringLiteral("actFcerrar"))->trigger();
    EXPECT_TRUE(window.Files().CurrentFileName().isEmpty());
    EXPECT_EQ(window.Game().CurrentGameId, -1);
    for (QLabel* label : {window.LabelPartida, window.LabelPGN, window.LabelBN, window.LabelPlyCount, window.LabelOpening})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_EQ(window.ProgressBar().text(), "0");
    EXPECT_EQ(window.ListPanel->windowTitle(), Caption(TCaptionSlot::GamesTab, window.State().Language));
    EXPECT_EQ(window.NotationPanel->windowTitle(), Caption(TCaptionSlot::GameTab, window.State().Language));
    EXPECT_EQ(window.NotationCaption->text(), Caption(TCaptionSlot::NotationTab, window.State().Language));
    // In English the tabs closed to no file say so in English.
    window.SetLanguage(1);
    window.OpenGameFile(FixturePath("three_short_games.pgn"));
    ASSERT_TRUE(WaitForGames(window, 3));
    window.findChild<QAction*>(QStringLiteral("actFcerrar"))->trigger();
    EXPECT_EQ(window.ListPanel->windowTitle(), "Games");
    EXPECT_EQ(window.NotationPanel->windowTitle(), "Game");
    EXPECT_EQ(window.LabelLectura->property("ImageIndex").toInt(), -1);
    EXPECT_EQ(window.Rejilla->View()->model()->rowCount(), 0);
    // Disabled at once by the close, before the next idle tick.
    for (const char* name : {"actFcerrar", "actPsiguiente", "actPeliminar", "actPguardar", "actFpropiedades"})
        EXPECT_FALSE(window.findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
}

// A modified game is never dropped without the prompt: stepping, a double click, another
// file, a new game, closing the file and closing the window all ask first; "Discard" goes on.
TEST(FilesAndGames, SavePromptGuardsEveryWayAGameIsReplaced) {
    TOpenWindow open(FixturePath("three_short_games.pgn"));
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 3));
    TNotation& notation = window.Notacion->Notation();
    const auto modifiedThen = [&](const char* what, const std::function<void()>& action) {
        notation.SetModified(true);
        TQuestionAnswers answers(window, {QMessageBox::DestructiveRole});
        action();
        EXPECT_EQ(answers.TakeNames(), QStringList{"DialogGuardar"}) << what;
    };
    modifiedThen("next game", [&] { window.StepGame(true); });
    EXPECT_EQ(window.Game().CurrentGameId, 1);
    modifiedThen("double click", [&] { emit window.Rejilla->pgnDblClick("[White \"X\"]\n\n1. e4 *", 2); });
    EXPECT_EQ(ShownWhite(window), "X");
    {
        TCancelDialog header(QStringLiteral("TfGuardarPartida"));  // a new game asks for its header next
        modifiedThen("new game", [&] { window.NewGame(); });
    }
    modifiedThen("another file", [&] { window.OpenGameFile(FixturePath("single_game.pgn")); });
    ASSERT_TRUE(WaitForGames(window, 1));
    modifiedThen("closing the file", [&] { window.CloseGameFile(); });
    EXPECT_TRUE(window.Files().CurrentFileName().isEmpty());
    modifiedThen("closing the window", [&] { window.close(); });
    EXPECT_FALSE(window.isVisible());

    // Unmodified, nothing asks.
    notation.SetModified(false);
    TQuestionAnswers none(window, {});
    window.OpenGameFile(FixturePath("three_short_games.pgn"));
    ASSERT_TRUE(WaitForGames(window, 3));
    EXPECT_TRUE(none.Asked().empty());
}

// "Nuevo" on the open file closes it before emptying it; on another path it makes and
// opens an empty file.
TEST(FilesAndGames, NewFileOnTheOpenFileClosesItFirst) {
    QTemporaryDir folder;
    const QString path = WriteShortGames(folder, "games.pgn", 3);
    TOpenWindow open(path);
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 3));
    window.NewGameFile(path);
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Files().CurrentFileName() == path; }));
    EXPECT_EQ(window.Rejilla->List().RowCount(), 0);
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(window.ProgressBar().text(), "0");
    EXPECT_EQ(window.RecentLists.RecentFiles.first(), path);

    const QString other = folder.filePath("other");
    window.NewGameFile(other);
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Files().CurrentFileName() == other + ".pgn"; }));
    EXPECT_TRUE(QFileInfo::exists(other + ".pgn"));
    EXPECT_EQ(window.ListPanel->windowTitle(), "other");
}

// Deleting the file asks, closes it and moves it to the trash; a favourite file is copied
// into the favourites folder once.
TEST(FilesAndGames, FavouriteFileAndDeletingTheFile) {
    QTemporaryDir folder;
    const QString path = WriteShortGames(folder, "to delete.pgn", 2);
    TOpenWindow open(path);
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 2));
    window.findChild<QAction*>(QStringLiteral("actFmarcarfavorito"))->trigger();
    EXPECT_EQ(window.RecentLists.FavouriteFiles, QStringList{path});
    const QString copy = window.State().Folders.FavouritesFolder + "to delete.pgn";
    EXPECT_TRUE(QFileInfo::exists(copy));

    {
        TAnswer cancel(QStringLiteral("Cancel"));
        window.findChild<QAction*>(QStringLiteral("actFeliminar"))->trigger();
        EXPECT_TRUE(cancel.Asked());
        EXPECT_EQ(window.Files().CurrentFileName(), path);
    }
    ASSERT_TRUE(QDir(TestHome()).mkpath(".local/share"));  // where the trash goes
    TAnswer ok(QStringLiteral("OK"));
    window.findChild<QAction*>(QStringLiteral("actFeliminar"))->trigger();
    EXPECT_TRUE(ok.Asked());
    EXPECT_TRUE(window.Files().CurrentFileName().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(TestHome() + "/.local/share/Trash/files/to delete.pgn"));
    EXPECT_TRUE(QFileInfo::exists(copy)) << "the favourite's copy stays";
    QFile::remove(copy);
}

// In a sorted list the shown game keeps the GameID the list read it with, not its row.
TEST(FilesAndGames, SortedListShowsGamesByTheirGameId) {
    QTemporaryDir folder;
    const QString path = folder.filePath("sorted.pgn");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const char* white : {"C", "A", "B"})
            file.write(QStringLiteral("[Event \"E\"]\n[White \"%1\"]\n[Result \"*\"]\n\n1. e4 *\n\n").arg(white).toUtf8());
    }
    TOpenWindow open(path);
    TMainForm& window = open.window;
    ASSERT_TRUE(WaitForGames(window, 3));
    window.Rejilla->SortBy(TSortKey::White);
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().EntryOfRow(0) == 1; }));
    window.Rejilla->ShowRow(0);
    window.StepGame(true);  // row 1: "B", the file's third game
    EXPECT_EQ(ShownWhite(window), "B");
    EXPECT_EQ(window.Game().CurrentGameId, 2);
    EXPECT_EQ(window.LabelPartida->text(), "3");
    EXPECT_EQ(window.RecentLists.RecentGames.first().Number(), 3);
}
