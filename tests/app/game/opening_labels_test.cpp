// The opening of the shown game (the NIC code in the status bar, the ECO caption beside the
// tabs) follows every change of the game at once, not only the next move.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include "app/widgets/elided_label.h"
#include "app/window/main_form.h"
#include "board/setup_dialog.h"
#include "notation/gui/notation_view.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/question_answers.h"

namespace {

// Clears the settings and stores "Castellano" under "Idioma".
struct TSpanishSettings {
    TSpanishSettings() {
        ClearSettings();
        QSettings().setValue("Idioma", "Castellano");
    }
};

// TSpanishSettings is a base class, so its constructor runs before the window member is built and
// the window starts in that language.
struct TSpanishWindow : TSpanishSettings {
    TMainForm window;
    TSpanishWindow() {
        // The window is sized and shown so that the caption is laid out.
        window.resize(1100, 700);
        window.show();
    }
    // Every game is shown with id 1.
    void Show(const char* game) { window.ShowGame(QByteArray(game), 1); }
    // The ECO text is read from the caption beside the tabs, and the NIC text from LabelOpening.
    std::string Eco() const { return window.NotationCaption->text().toStdString(); }
    std::string Nic() const { return window.LabelOpening->text().toStdString(); }
    QAction& Action(const char* name) { return *window.findChild<QAction*>(QString::fromLatin1(name)); }
};

TEST(OpeningLabels, FollowAPromotedVariation) {
    TSpanishWindow shown;
    shown.Show("[Event \"t\"]\n\n1. e4 e5 (1... c5 2. Nf3 d6) 2. Nf3 *\n");
    ASSERT_TRUE(shown.Eco().starts_with("C40 ")) << shown.Eco();
    TNotation& notation = shown.window.Notacion->Notation();
    // RootLine->First->Next is 1...e5, and its first variation is 1...c5.
    notation.GoToNode(notation.RootLine->First->Next->Variations->First);  // 1...c5
    shown.Action("actNpromocionar").trigger();
    // Promoting the variation changes the opening from C40 to B50 with no move played.
    EXPECT_TRUE(shown.Eco().starts_with("B50 ")) << shown.Eco();
    EXPECT_TRUE(shown.Nic().starts_with("SI 1 ")) << shown.Nic();
}

// The set-up dialog takes the initial position, which no table names.
TEST(OpeningLabels, FollowASetUpPosition) {
    TSpanishWindow shown;
    // The FEN is the position after 1. c4 Nf6, which the tables name A15 even with no moves.
    shown.Show("[Event \"t\"]\n[SetUp \"1\"]\n[FEN \"rnbqkb1r/pppppppp/5n2/8/2P5/8/PP1PPPPP/RNBQKBNR w KQkq - 1 2\"]\n\n*\n");
    ASSERT_TRUE(shown.Eco().starts_with("A15 ")) << shown.Eco();
    ASSERT_NE(shown.Nic(), "");
    // The shown game gives way to a new one when asked.
    TQuestionAnswers answers(shown.window, {QMessageBox::YesRole});
    bool answered = false;
    // The dialog is run modally by the trigger below, so a zero timer is queued first to wait for
    // it, restore the initial position and press OK.
    QTimer::singleShot(0, [&answered] {
        ASSERT_TRUE(WaitUntil([] { return dynamic_cast<TSetupDialog*>(QApplication::activeModalWidget()) != nullptr; }));
        auto& dialog = *dynamic_cast<TSetupDialog*>(QApplication::activeModalWidget());
        dialog.RestoreButton()->click();
        dialog.OkButton()->click();
        answered = true;
    });
    shown.Action("actTconfigurar").trigger();
    // The flag confirms that the timer ran and closed the dialog.
    ASSERT_TRUE(answered);
    EXPECT_EQ(shown.Eco(), "Notación") << "no opening: the caption names the notation";
    EXPECT_EQ(shown.Nic(), "");
}

TEST(OpeningLabels, FollowTheLanguage) {
    TSpanishWindow shown;
    shown.Show("[Event \"t\"]\n\n1. c4 Nf6 *\n");
    // The caption follows the language, down to the piece letter in the moves.
    EXPECT_EQ(shown.Eco(), "A15 Inglesa, 1...Cf6 (defensa anglo-india)");
    shown.window.SetLanguage(1);
    EXPECT_EQ(shown.Eco(), "A15 English, 1...Nf6 (Anglo-Indian defense)");
    shown.window.SetLanguage(0);
    EXPECT_EQ(shown.Eco(), "A15 Inglesa, 1...Cf6 (defensa anglo-india)");
}

}  // namespace
