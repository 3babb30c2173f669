// The questions before work could be lost: the save prompt in the interface language,
// with Esc and closing as Cancel at every caller; the delete prompt naming its games; a
// set-up or pasted position or game while a game is on show, and the FEN's move number.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "app/board_panel/board_panel.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "board/brett.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/board_drag.h"
#include "tests/app/window_support/question_answers.h"
#include "tests/app/window_support/saving_support.h"

namespace {

using Q = QMessageBox;
constexpr int Esc = TQuestionAnswers::Escape;
constexpr int CloseBox = TQuestionAnswers::CloseBox;

// After 1.e4 e5 2.Bc4 Nc6 3.Qh5 Nf6, White mates with 4.Qxf7#.
const char* const WhiteMatesAtMove4 = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4";
// After 1.e4 e5 2.Nc3 Bc5 3.Bc4 Qh4 4.Nf3, Black mates with 4...Qxf2#.
const char* const BlackMatesAtMove4 = "rnb1k1nr/pppp1ppp/8/2b1p3/2B1P2q/2N2N2/PPPP1PPP/R1BQK2R b KQkq - 3 4";

// A window on a file of four games, the first on show.
struct TShownFile {
    TShownFile() {
        ClearSettings();
        path = WriteShortGames(folder, "games.pgn", 4);
        window = std::make_unique<TMainForm>(QStringList{path});
        window->RecentLists = {};
        window->Beep = [] {};
        window->resize(1100, 700);
        window->show();
        EXPECT_TRUE(WaitUntil([&] { return !window->GameFiles().Busy() && window->Game().CurrentGameId == 0; }, 60000));
    }
    TNotation& Notation() { return window->Notacion->Notation(); }
    QString White() { return QString::fromStdString(Notation().Header.White); }
    void Trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<TMainForm> window;
};

void Drop(TMainForm& window, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

}  // namespace

// The prompt speaks the interface language, offers Save / Discard / Cancel with Save as
// the default, and opens with its details folded away.
TEST(SavePrompt, SpeaksTheInterfaceLanguageWithThreeButtons) {
    TShownFile shown;
    const struct {
        int column;
        const char *title, *text;
        QStringList buttons;
        const char* defaultButton;
    } languages[] = {
        {0, "Guardar la partida", "¿Desea guardar la partida?", {"Cancelar", "Descartar", "Guardar"}, "Guardar"},
        {1, "Save the game", "Save the game?", {"Cancel", "Discard", "Save"}, "Save"},
        {2, "Salva la partita", "Desideri salvare la partita", {"Annulla", "Salva", "Scarta"}, "Salva"},
    };
    for (const auto& language : languages) {
        shown.window->SetLanguage(language.column);
        shown.Notation().SetModified(true);
        TQuestionAnswers answers(*shown.window, {Esc});
        shown.window->StepGame(true);
        ASSERT_EQ(answers.Asked().size(), 1u) << language.column;
        const TAskedQuestion& asked = answers.Asked().front();
        EXPECT_EQ(asked.Name, "DialogGuardar");
        EXPECT_EQ(asked.Title, language.title);
        EXPECT_EQ(asked.Text, language.text);
        EXPECT_EQ(asked.Buttons, language.buttons);
        EXPECT_EQ(asked.DefaultButton, language.defaultButton);
        EXPECT_FALSE(asked.DetailsShown);
        EXPECT_EQ(shown.window->Game().CurrentGameId, 0) << "Esc is Cancel";
    }
}

// Cancel, Esc and closing the prompt stop every way a changed game could be replaced or
// the window closed: the game, the file and the window stay as they were.
TEST(SavePrompt, CancelStopsEveryCaller) {
    TShownFile shown;
    TMainForm& window = *shown.window;
    const QString other = WriteShortGames(shown.folder, "other.pgn", 2);
    const QString newFile = shown.folder.filePath("new.pgn");
    TRecentGame otherGame;
    otherGame.Path = other;
    otherGame.Text = other + " 2 - G1 - B   Linares Open 1-0";
    const struct {
        const char* what;
        int reply;
        std::function<void()> action;
    } callers[] = {
        {"next game", Q::RejectRole, [&] { window.StepGame(true); }},
        {"previous game", Esc, [&] { window.StepGame(false); }},
        {"double click", CloseBox, [&] { emit window.Rejilla->pgnDblClick("[White \"X\"]\n\n1. d4 *", 2); }},
        {"another file", Q::RejectRole, [&] { window.OpenGameFile(other); }},
        {"a recent game", Esc, [&] { window.OpenGameEntry(otherGame); }},
        {"a dropped file", Q::RejectRole, [&] { Drop(window, other); }},
        {"new game", Esc, [&] { window.NewGame(); }},
        {"new file", Q::RejectRole, [&] { window.NewGameFile(newFile); }},
        {"closing the file", Esc, [&] { window.CloseGameFile(); }},
        {"closing the window", CloseBox, [&] { window.close(); }},
    };
    for (const auto& caller : callers) {
        shown.Notation().SetModified(true);
        TQuestionAnswers answers(window, {caller.reply});
        caller.action();
        EXPECT_EQ(answers.TakeNames(), QStringList{"DialogGuardar"}) << caller.what;
        EXPECT_FALSE(window.GameFiles().Busy()) << caller.what;
        EXPECT_EQ(window.Files().CurrentFileName(), shown.path) << caller.what;
        EXPECT_EQ(window.Game().CurrentGameId, 0) << caller.what;
        EXPECT_EQ(shown.White(), "G0") << caller.what;
        EXPECT_TRUE(shown.Notation().Modified) << caller.what;
        EXPECT_TRUE(window.isVisible()) << caller.what;
    }
    EXPECT_FALSE(QFileInfo::exists(newFile));
}

// Save writes the changed game before the next is shown; Discard goes on without it.
TEST(SavePrompt, SaveAndDiscard) {
    TShownFile shown;
    TMainForm& window = *shown.window;
    DragOnBoard(*window.BoardPanel->Tablero, "g1", "f3");
    ASSERT_TRUE(shown.Notation().Modified);
    {
        TQuestionAnswers answers(window, {Q::AcceptRole});
        window.StepGame(true);
        EXPECT_EQ(answers.TakeNames(), QStringList{"DialogGuardar"});
    }
    EXPECT_EQ(window.Game().CurrentGameId, 1);
    EXPECT_NE(GamesOf(shown.path).at(0).find("Nf3"), std::string::npos);

    DragOnBoard(*window.BoardPanel->Tablero, "g1", "f3");
    {
        TQuestionAnswers answers(window, {Q::DestructiveRole});
        window.StepGame(true);
        EXPECT_EQ(answers.TakeNames(), QStringList{"DialogGuardar"});
    }
    EXPECT_EQ(window.Game().CurrentGameId, 2);
    EXPECT_EQ(GamesOf(shown.path).at(1).find("Nf3"), std::string::npos);
}

// The delete prompt names what it deletes in the interface language: the selected game
// (not the one on show), or the count and the games. Cancel deletes nothing.
TEST(DeletePrompt, NamesTheSelectedGames) {
    TShownFile shown;
    TMainForm& window = *shown.window;
    window.SetLanguage(1);
    QTreeView* view = window.Rejilla->View();
    const auto select = [&](std::initializer_list<int> rows) {
        view->selectionModel()->clearSelection();
        for (const int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    const struct {
        std::initializer_list<int> rows;
        const char *text, *names;
    } cases[] = {
        {{2}, "Do you want to remove the game selected?", "G2 - B, Open 1990"},
        {{1, 3}, "Do you want to delete the 2 selected games?", "G1 - B, Open\nG3 - B, Open 1990"},
    };
    for (const auto& c : cases) {
        select(c.rows);
        TQuestionAnswers answers(window, {Esc});
        shown.Trigger("actPeliminar");
        ASSERT_EQ(answers.Asked().size(), 1u) << c.text;
        EXPECT_EQ(answers.Asked().front().Text, c.text);
        EXPECT_EQ(answers.Asked().front().Informative, c.names);
        EXPECT_EQ(answers.Asked().front().Buttons, (QStringList{"Cancel", "Delete"}));
        EXPECT_EQ(window.Rejilla->List().RowCount(), 4);
    }
}

// Past ten games the prompt lists the first ten and says how many more there are.
TEST(DeletePrompt, ManyGamesAreCountedBeyondTheFirstNames) {
    ClearSettings();
    QTemporaryDir folder;
    TMainForm window({WriteShortGames(folder, "many.pgn", 13)});
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 13; }, 60000));
    window.SetLanguage(2);
    window.Rejilla->View()->selectAll();
    TQuestionAnswers answers(window, {Q::RejectRole});
    window.AskDeleteSelectedGames();
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked().front().Text, "Desideri eliminare le 13 partite selezionate?");
    const QStringList lines = answers.Asked().front().Informative.split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.first(), "G0 - B, Open 1990");
    EXPECT_EQ(lines.last(), "e altre 3");
}

// A set-up or pasted position on a game with moves asks first. Cancel changes nothing; a
// new game (the default) has a fresh header, no GameID and numbers from the FEN, and
// saving adds it at the end of the file; "change this game" keeps the game and its header.
TEST(NewStart, PastedFenOnAGameWithMovesAsksFirst) {
    TShownFile shown;
    TMainForm& window = *shown.window;
    window.SetLanguage(1);
    const std::vector<std::string> before = GamesOf(shown.path);
    const std::string shownPgn = shown.Notation().GetPGN();
    QApplication::clipboard()->setText(WhiteMatesAtMove4);
    {
        TQuestionAnswers answers(window, {Esc});
        shown.Trigger("actNpegarFEN");
        ASSERT_EQ(answers.Asked().size(), 1u);
        const TAskedQuestion& asked = answers.Asked().front();
        EXPECT_EQ(asked.Name, "DialogNuevaPartida");
        EXPECT_EQ(asked.Buttons, (QStringList{"Cancel", "Change this game", "New game"}));
        EXPECT_EQ(asked.DefaultButton, "New game");
    }
    EXPECT_EQ(shown.Notation().GetPGN(), shownPgn);
    EXPECT_EQ(window.Game().CurrentGameId, 0);
    EXPECT_FALSE(shown.Notation().Modified);

    {
        TQuestionAnswers answers(window, {Q::YesRole});
        shown.Trigger("actNpegarFEN");
        EXPECT_EQ(answers.TakeNames(), QStringList{"DialogNuevaPartida"}) << "an unchanged game is not offered for saving";
    }
    EXPECT_EQ(window.Game().CurrentGameId, -1);
    EXPECT_EQ(shown.White(), "N.N.");
    EXPECT_EQ(shown.Notation().Header.Event, "");
    EXPECT_EQ(shown.Notation().StartMoveNumber, 4);
    DragOnBoard(*window.BoardPanel->Tablero, "h5", "f7");
    const std::string pgn = shown.Notation().GetPGN();
    EXPECT_NE(pgn.find("4.Qxf7#"), std::string::npos) << pgn;
    ASSERT_TRUE(window.SaveGame());
    const std::vector<std::string> after = GamesOf(shown.path);
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 4), before);
    EXPECT_NE(after[4].find("[FEN \"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 0 4\"]"), std::string::npos)
        << after[4];
    EXPECT_NE(after[4].find("4.Qxf7#"), std::string::npos) << after[4];

    // "Change this game" keeps the shown game: its header, its GameID, the new start.
    window.Rejilla->ShowRow(2);
    window.StepGame(true);
    ASSERT_EQ(window.Game().CurrentGameId, 3);
    QApplication::clipboard()->setText(BlackMatesAtMove4);
    {
        TQuestionAnswers answers(window, {Q::NoRole});
        shown.Trigger("actNpegarFEN");
        EXPECT_EQ(answers.TakeNames(), QStringList{"DialogNuevaPartida"});
    }
    EXPECT_EQ(window.Game().CurrentGameId, 3);
    EXPECT_EQ(shown.White(), "G3");
    EXPECT_EQ(shown.Notation().StartMoveNumber, 4);
    EXPECT_EQ(shown.Notation().MainLineLength(), 0);
    DragOnBoard(*window.BoardPanel->Tablero, "h4", "f2");
    EXPECT_NE(shown.Notation().GetPGN().find("4...Qxf2#"), std::string::npos) << shown.Notation().GetPGN();
}

// A changed game is offered for saving before a new game replaces it; cancelling there
// changes nothing. An empty game of its own takes a position without a question.
TEST(NewStart, AChangedGameIsOfferedForSavingAndAnEmptyNewGameIsNotAsked) {
    TShownFile shown;
    TMainForm& window = *shown.window;
    shown.Notation().SetModified(true);
    const std::string shownPgn = shown.Notation().GetPGN();
    QApplication::clipboard()->setText(WhiteMatesAtMove4);
    {
        TQuestionAnswers answers(window, {Q::YesRole, Q::RejectRole});
        shown.Trigger("actNpegarFEN");
        EXPECT_EQ(answers.TakeNames(), (QStringList{"DialogNuevaPartida", "DialogGuardar"}));
    }
    EXPECT_EQ(shown.Notation().GetPGN(), shownPgn);
    EXPECT_EQ(window.Game().CurrentGameId, 0);

    {
        TQuestionAnswers answers(window, {Q::YesRole, Q::DestructiveRole});
        shown.Trigger("actNpegarFEN");
        EXPECT_EQ(answers.TakeNames(), (QStringList{"DialogNuevaPartida", "DialogGuardar"}));
    }
    EXPECT_EQ(window.Game().CurrentGameId, -1);
    QApplication::clipboard()->setText(BlackMatesAtMove4);
    TQuestionAnswers none(window, {});
    shown.Trigger("actNpegarFEN");
    EXPECT_TRUE(none.Asked().empty());
    EXPECT_EQ(shown.Notation().StartZug.SideToMove, Black);
}

// "Configurar" and pasting a game ask the same way, each with the choice to change this
// game (its moves replaced, its tags kept) besides a new one.
TEST(NewStart, SetUpAndPastedGameAskFirst) {
    TShownFile shown;
    TMainForm& window = *shown.window;
    window.SetLanguage(0);
    const std::string shownPgn = shown.Notation().GetPGN();
    const auto setUp = [&] {
        // OK on the set-up dialog as it opens, with the board's position.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
        });
        shown.Trigger("actTconfigurar");
    };
    {
        TQuestionAnswers answers(window, {Esc});
        setUp();
        EXPECT_EQ(answers.TakeNames(), QStringList{"DialogNuevaPartida"});
    }
    EXPECT_EQ(shown.Notation().GetPGN(), shownPgn);
    {
        TQuestionAnswers answers(window, {Q::YesRole});
        setUp();
        EXPECT_EQ(answers.TakeNames(), QStringList{"DialogNuevaPartida"});
    }
    EXPECT_EQ(window.Game().CurrentGameId, -1);
    EXPECT_EQ(shown.White(), "N.N.");
    EXPECT_EQ(shown.Notation().MainLineLength(), 0);

    {
        TQuestionAnswers answers(window, {Q::DestructiveRole});
        window.Rejilla->ShowRow(0);
        window.StepGame(true);
    }
    ASSERT_EQ(window.Game().CurrentGameId, 1);
    QApplication::clipboard()->setText("[White \"Pasted\"]\n\n1. d4 d5 *");
    {
        TQuestionAnswers answers(window, {Esc});
        shown.Trigger("actNpegar");
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked().front().Buttons, (QStringList{"Cambiar esta partida", "Cancelar", "Nueva partida"}));
    }
    EXPECT_EQ(shown.White(), "G1");
    {
        TQuestionAnswers answers(window, {Q::YesRole});
        shown.Trigger("actNpegar");
    }
    EXPECT_EQ(shown.White(), "Pasted");
    EXPECT_EQ(window.Game().CurrentGameId, -1);
}
