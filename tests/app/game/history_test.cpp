// Undo and redo of the shown game: random edits undone to the start give the game as
// read back byte for byte and redone give the edited game; the modified mark follows the
// saved state; the window's commands, keys and prompts.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/files/game_file_opener.h"
#include "app/game/game_history.h"
#include "app/game/header_dialog.h"
#include "app/window/main_form.h"
#include "board/brett.h"
#include "app/board_panel/board_panel.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/question_answers.h"
#include "tests/app/window_support/saving_support.h"
#include "tests/notation/notation_helpers.h"
#include "tests/notation/random_edits.h"

namespace {

using namespace random_edits;

void UndoAll(TGameHistory& history) {
    while (history.Stack().canUndo()) history.Undo();
}

void RedoAll(TGameHistory& history) {
    while (history.Stack().canRedo()) history.Redo();
}

TEST(History, RandomEditsUndoneToTheStartAndRedoneToTheEnd) {
    std::mt19937 random(3333u);
    const auto games = TestGames();
    TNotation n;
    int gameId = 5;
    TGameHistory history(n, gameId);
    int steps = 0;
    for (std::size_t g = 0; g < games.size(); g += 2) {
        n.LoadGame(games[g]);
        history.Start(games[g]);
        const std::string original = n.GetPGN();
        int cursor = CursorIndex(n);  // where the last step left it
        for (int edit = 0; edit < 25; ++edit) {
            RandomStep(n, random);
            const int before = history.Stack().count();
            history.Record();
            if (history.Stack().count() != before) cursor = CursorIndex(n);
        }
        const std::string edited = n.GetPGN();
        steps += history.Stack().count();
        UndoAll(history);
        ASSERT_EQ(n.GetPGN(), original) << "game " << g;
        EXPECT_FALSE(n.Modified);
        RedoAll(history);
        ASSERT_EQ(n.GetPGN(), edited) << "game " << g;
        EXPECT_EQ(CursorIndex(n), cursor);
        if (history.Stack().count() > 0) {
            EXPECT_TRUE(n.Modified);
        }
    }
    EXPECT_GT(steps, 100);
}

// The mark goes with the saved state: away when undone or redone back to it, there at
// every other state; more than a hundred steps are kept.
TEST(History, TheModifiedMarkFollowsTheSavedState) {
    TNotation n;
    int gameId = 0;
    TGameHistory history(n, gameId);
    const std::string text = "[Event \"t\"]\n\n1. e4 e5 *\n";
    n.LoadGame(text);
    history.Start(text);
    const auto comment = [&](int i) {
        n.SetComment("note " + std::to_string(i));
        history.Record();
    };
    comment(1);
    comment(2);
    history.MarkSaved();
    EXPECT_FALSE(n.Modified);
    comment(3);
    EXPECT_TRUE(n.Modified);
    history.Undo();
    EXPECT_FALSE(n.Modified);
    history.Undo();
    EXPECT_TRUE(n.Modified);
    history.Redo();
    EXPECT_FALSE(n.Modified);
    for (int i = 4; i < 4 + 250; ++i) comment(i);
    int undone = 0;
    for (; history.Stack().canUndo(); ++undone) history.Undo();
    EXPECT_EQ(undone, TGameHistory::StepLimit);
    EXPECT_GE(undone, 100);
    EXPECT_TRUE(n.Modified);  // the saved state lies beyond the steps kept
    EXPECT_EQ(n.GameComment, "{note 53} ");
}

// An edit noticed is recorded once the event in hand is done, as one step however many
// changes it made; undo brings the game's number in the file back with the game.
TEST(History, OneStepPerCommandWithTheGamesNumber) {
    TNotation n;
    int gameId = 3;
    TGameHistory history(n, gameId);
    n.OnGameChanged = [&](TNotation&) { history.EditNoticed(); };
    const std::string text = "[Event \"t\"]\n\n1. e4 e5 2. Nf3 *\n";
    n.LoadGame(text);
    history.Start(text);
    const std::string original = n.GetPGN();
    n.GoToNode(n.RootLine->First->Next->Next);
    n.SetComment("one");
    n.SetMoveGlyph("!");
    gameId = -1;
    EXPECT_EQ(history.Stack().count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(history.Stack().count(), 1);
    history.Undo();
    EXPECT_EQ(gameId, 3);
    EXPECT_EQ(n.GetPGN(), original);
    EXPECT_EQ(n.RootLine->First->Next->Next->Comment, "");
    history.Redo();
    EXPECT_EQ(gameId, -1);
    EXPECT_EQ(n.RootLine->First->Next->Next->Comment, "{one}");
}

struct OpenWindow : TThreeGamesWindow {
    QAction& Action(const char* name) { return *window.findChild<QAction*>(QString::fromLatin1(name)); }
};

TEST(History, MenuItemsKeysAndToolbarUndoAndRedoAnEdit) {
    OpenWindow open;
    const std::string read = open.notation.GetPGN();
    QAction& undo = open.Action("actPdeshacer");
    QAction& redo = open.Action("actPrehacer");
    EXPECT_EQ(undo.shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_TRUE(redo.shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(redo.shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_FALSE(undo.isEnabled());
    open.Action("actNM3").trigger();  // "!!" on the shown move
    QCoreApplication::processEvents();
    const std::string edited = open.notation.GetPGN();
    ASSERT_NE(edited, read);
    EXPECT_TRUE(open.notation.Modified);
    ASSERT_TRUE(undo.isEnabled());
    undo.trigger();
    EXPECT_EQ(open.notation.GetPGN(), read);
    EXPECT_FALSE(open.notation.Modified);
    EXPECT_EQ(open.window.LabelPartida->text(), QStringLiteral("1"));
    redo.trigger();
    EXPECT_EQ(open.notation.GetPGN(), edited);
    EXPECT_TRUE(open.notation.Modified);
    // Saved, the edited game is the clean one.
    ASSERT_TRUE(open.window.SaveGame());
    undo.trigger();
    EXPECT_TRUE(open.notation.Modified);
    redo.trigger();
    EXPECT_FALSE(open.notation.Modified);
}

// The header dialog's changes, written with the game, are a step of their own: undone,
// the game is the one in the file before and marked modified again.
TEST(History, TheHeaderDialogsChangesAreUndone) {
    OpenWindow open;
    const std::string read = open.notation.GetPGN();
    AnswerHeaderDialog([](TfGuardarPartida& dialog) { dialog.eQuelle->setText(QStringLiteral("Renamed")); });
    ASSERT_TRUE(open.window.EditHeaderAndSave());
    EXPECT_EQ(open.notation.Header.Event, "Renamed");
    EXPECT_FALSE(open.notation.Modified);
    open.Action("actPdeshacer").trigger();
    EXPECT_EQ(open.notation.GetPGN(), read);
    EXPECT_TRUE(open.notation.Modified);
    open.Action("actPrehacer").trigger();
    EXPECT_EQ(open.notation.Header.Event, "Renamed");
    EXPECT_FALSE(open.notation.Modified);
}

// Pasting a game over one with moves asks first: Esc changes nothing, "change this game"
// puts the pasted moves under this game's tags in its place, a new game takes its own
// tags and no place in the file; each is one step undone back to the game as read.
TEST(History, PastingAGameAsksFirstAndIsUndone) {
    OpenWindow open;
    const std::string read = open.notation.GetPGN();
    const std::string white = open.notation.Header.White;
    QGuiApplication::clipboard()->setText(QStringLiteral("[White \"Pasted\"]\n\n1. d4 d5 2. c4 *\n"));
    QAction& paste = open.Action("actNpegar");
    {
        TQuestionAnswers answers(open.window, {TQuestionAnswers::Escape});
        paste.trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(answers.TakeNames(), QStringList{QStringLiteral("DialogNuevaPartida")});
        EXPECT_EQ(answers.Asked().front().Buttons.size(), 3);
        EXPECT_EQ(open.notation.GetPGN(), read);
        EXPECT_FALSE(open.notation.Modified);
    }
    {
        TQuestionAnswers answers(open.window, {QMessageBox::NoRole});
        paste.trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(MainLine(open.notation), "d2d4 d7d5 c2c4");
        EXPECT_EQ(open.notation.Header.White, white);
        EXPECT_EQ(open.window.Game().CurrentGameId, 0);
        open.Action("actPdeshacer").trigger();
        EXPECT_EQ(open.notation.GetPGN(), read);
        EXPECT_FALSE(open.notation.Modified);
    }
    {
        TQuestionAnswers answers(open.window, {QMessageBox::YesRole});
        paste.trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(open.notation.Header.White, "Pasted");
        EXPECT_EQ(open.window.Game().CurrentGameId, -1);
        open.Action("actPdeshacer").trigger();
        EXPECT_EQ(open.notation.GetPGN(), read);
        EXPECT_EQ(open.window.Game().CurrentGameId, 0);
        EXPECT_FALSE(open.notation.Modified);
    }
}

// A position set up (here a FEN pasted onto the board) asks the same; both answers are
// undone.
TEST(History, ASetUpPositionAsksFirstAndIsUndone) {
    OpenWindow open;
    const std::string read = open.notation.GetPGN();
    TBrett& board = *open.window.BoardPanel->Tablero;
    QGuiApplication::clipboard()->setText(QStringLiteral("8/8/8/4k3/8/8/4K3/4R3 w - - 0 1"));
    for (const int answer : {int(QMessageBox::NoRole), int(QMessageBox::YesRole)}) {
        TQuestionAnswers answers(open.window, {answer});
        board.PasteFEN();
        QCoreApplication::processEvents();
        EXPECT_EQ(answers.TakeNames(), QStringList{QStringLiteral("DialogNuevaPartida")});
        EXPECT_EQ(open.notation.RootLine, nullptr);
        EXPECT_NE(open.notation.GetPGN().find("[FEN \"8/8/8/4k3/8/8/4K3/4R3 w - - 0 1\"]"), std::string::npos);
        EXPECT_EQ(open.window.Game().CurrentGameId, answer == QMessageBox::NoRole ? 0 : -1);
        open.Action("actPdeshacer").trigger();
        EXPECT_EQ(open.notation.GetPGN(), read);
        EXPECT_EQ(open.window.Game().CurrentGameId, 0);
    }
    {
        TQuestionAnswers answers(open.window, {TQuestionAnswers::CloseBox});
        board.PasteFEN();
        QCoreApplication::processEvents();
        EXPECT_EQ(open.notation.GetPGN(), read);
        EXPECT_FALSE(open.Action("actPdeshacer").isEnabled());
    }
}

}  // namespace
