// The board's appearance: its settings, the dialog's live preview, OK that takes and keeps
// the choice, Esc that leaves everything as it was, and the file letters' case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "app/board_panel/appearance_dialog.h"
#include "app/board_panel/board_appearance.h"
#include "app/board_panel/board_panel.h"
#include "app/board_panel/board_preview.h"
#include "app/board_panel/coordinate_flip.h"
#include "app/window/main_form.h"
#include "board/board_colours.h"
#include "board/brett.h"
#include "tests/app/support/app_test_support.h"

namespace {

QString FileLetters(TBoardPanel& panel, bool secondSet) {
    QString letters;
    for (int i = 9; i <= 16; ++i) letters += panel.CoordinateLabel(secondSet, i)->text();
    return letters;
}

// Runs with the appearance dialog once it shows; the function closes it.
void WithAppearanceDialog(const std::function<void(TAppearanceDialog&)>& use) {
    // The dialog is modal, so the trigger that opens it blocks in its own event loop; a zero-delay
    // timer posted before the trigger runs inside that loop and waits until the active modal
    // widget is a TAppearanceDialog. Callers must therefore call this before triggering the
    // action.
    QTimer::singleShot(0, [use] {
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<TAppearanceDialog*>(QApplication::activeModalWidget()); }));
        // The static_cast holds because WaitUntil only returned once qobject_cast found a
        // TAppearanceDialog as the active modal widget.
        use(*static_cast<TAppearanceDialog*>(QApplication::activeModalWidget()));
    });
}

// An appearance with every flag off: the tests below read it as no last-move mark, no check mark
// and uppercase file letters.
const TBoardAppearance woodPlain{QStringLiteral("Madera"), false, false, false};

TEST(BoardAppearance, KeptInTheSettingsWithItsDefaults) {
    // With the settings cleared, loading finds no keys, so what comes back is the
    // default-constructed appearance.
    ClearSettings();
    QSettings settings;
    EXPECT_EQ(LoadBoardAppearance(settings), TBoardAppearance{});
    // The default theme is the first entry of BoardThemes, so a fresh start shows that theme.
    EXPECT_EQ(TBoardAppearance{}.Theme, QString::fromUtf8(BoardThemes()[0].Name));
    SaveBoardAppearance(settings, woodPlain);
    EXPECT_EQ(settings.value("Tablero/Tema").toString(), "Madera");
    EXPECT_EQ(settings.value("Tablero/MarcarUltimaJugada").toBool(), false);
    EXPECT_EQ(LoadBoardAppearance(settings), woodPlain);
    // An unknown stored theme name is not kept as text: loading falls back to "Azul".
    settings.setValue("Tablero/Tema", "Rosa");  // no such theme
    EXPECT_EQ(LoadBoardAppearance(settings).Theme, "Azul");
}

// The panel starts with lowercase letters. ApplyAppearance switches their case and sets the
// board's colours and both marks in one call.
TEST(BoardAppearance, FileLettersChangeTheirCaseAndKeepTheFlippedOrder) {
    TBoardPanel panel;
    EXPECT_EQ(FileLetters(panel, false), "abcdefgh") << "lowercase from the start";
    ApplyAppearance(panel, woodPlain);
    EXPECT_EQ(FileLetters(panel, false), "ABCDEFGH");
    EXPECT_EQ(panel.Tablero->Colours(), BoardThemeNamed("Madera").Colours);
    EXPECT_FALSE(panel.Tablero->MarkLastMove());
    EXPECT_FALSE(panel.Tablero->MarkCheck());
    // After a flip, the second label set's letters read in reverse. Reapplying the default
    // appearance changes only their case and keeps the flipped order. A second flip restores
    // "abcdefgh".
    FlipBoardAndLabels(panel);
    EXPECT_EQ(FileLetters(panel, true), "HGFEDCBA");
    ApplyAppearance(panel, TBoardAppearance{});
    EXPECT_EQ(FileLetters(panel, true), "hgfedcba");
    FlipBoardAndLabels(panel);
    EXPECT_EQ(FileLetters(panel, true), "abcdefgh");
}

TEST(AppearanceDialog, ThePreviewFollowsEveryChoice) {
    // The dialog owns a preview board of its own, apart from any panel, whose sample position has
    // both a last move and a check. Each control change reaches the preview at once, before any
    // OK.
    TAppearanceDialog dialog(TBoardAppearance{}, QStringLiteral("English"));
    TBrett& preview = dialog.Preview().Board();
    EXPECT_NE(preview.Marks().LastMove, TLastMove{});
    EXPECT_NE(preview.Marks().Check, 0) << "the sample shows a check";
    EXPECT_EQ(dialog.Themes().currentText(), "Blue");
    // The combo box shows translated names ("Blue" in English), but its item data is the stored
    // theme name, so findData picks a theme by the settings value.
    dialog.Themes().setCurrentIndex(dialog.Themes().findData(QStringLiteral("Alto contraste")));
    EXPECT_EQ(preview.Colours(), BoardThemeNamed("Alto contraste").Colours);
    dialog.LastMoveBox().setChecked(false);
    EXPECT_EQ(preview.Marks().LastMove, TLastMove{});
    dialog.CheckBox().setChecked(false);
    // With both marks switched off, the whole TBoardMarks equals its default.
    EXPECT_EQ(preview.Marks(), TBoardMarks{});
    EXPECT_EQ(dialog.Preview().FileLetter(0).text(), "a");
    dialog.LowercaseBox().setChecked(false);
    EXPECT_EQ(dialog.Preview().FileLetter(7).text(), "H");
    // Chosen reads the controls' current state: the theme's data value and the three unchecked
    // boxes.
    EXPECT_EQ(dialog.Chosen(), (TBoardAppearance{QStringLiteral("Alto contraste"), false, false, false}));
}

TEST(AppearanceDialog, OkTakesTheChoiceAndKeepsItForTheNextStart) {
    ClearSettings();
    {
        TMainForm window;
        TBrett& board = *window.BoardPanel->Tablero;
        EXPECT_EQ(board.Colours(), BoardThemes()[0].Colours);
        WithAppearanceDialog([](TAppearanceDialog& dialog) {
            dialog.Themes().setCurrentIndex(dialog.Themes().findData(QStringLiteral("Madera")));
            dialog.LastMoveBox().setChecked(false);
            dialog.LowercaseBox().setChecked(false);
            // accept() ends the modal loop, so trigger() returns and the checks below see the
            // applied choice.
            dialog.accept();
        });
        window.findChild<QAction*>("actTapariencia")->trigger();
        EXPECT_EQ(board.Colours(), BoardThemeNamed("Madera").Colours);
        EXPECT_FALSE(board.MarkLastMove());
        // The check mark was not touched in the dialog, so it stays on.
        EXPECT_TRUE(board.MarkCheck());
        EXPECT_EQ(FileLetters(*window.BoardPanel, false), "ABCDEFGH");
    }
    // The first window was destroyed when its block ended, so this one can only get the choice
    // from the settings that OK wrote.
    TMainForm next;
    EXPECT_EQ(next.BoardPanel->Tablero->Colours(), BoardThemeNamed("Madera").Colours);
    EXPECT_FALSE(next.BoardPanel->Tablero->MarkLastMove());
    EXPECT_EQ(FileLetters(*next.BoardPanel, false), "ABCDEFGH");
}

// Esc, Cancel and closing the window all leave the board and the settings as they were.
TEST(AppearanceDialog, EscCancelAndClosingChangeNothing) {
    // Three ways of leaving the dialog. Each runs on cleared settings and a fresh window, so one
    // run cannot affect the next.
    const std::vector<std::pair<const char*, std::function<void(TAppearanceDialog&)>>> ways = {
        {"Esc", [](TAppearanceDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"Cancel", [](TAppearanceDialog& dialog) { dialog.reject(); }},
        {"close", [](TAppearanceDialog& dialog) { dialog.close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        ClearSettings();
        TMainForm window;
        window.show();
        TBrett& board = *window.BoardPanel->Tablero;
        const TBoardColours before = board.Colours();
        // Without this flag, a dialog that never opened would pass every check below.
        bool shown = false;
        // Structured bindings cannot be captured directly before C++20, so leave is copied into an
        // init-capture.
        WithAppearanceDialog([&, leave = leave](TAppearanceDialog& dialog) {
            dialog.Themes().setCurrentIndex(dialog.Themes().findData(QStringLiteral("Verde")));
            dialog.CheckBox().setChecked(false);
            dialog.LowercaseBox().setChecked(false);
            shown = true;
            leave(dialog);
        });
        window.findChild<QAction*>("actTapariencia")->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(board.Colours(), before);
        EXPECT_TRUE(board.MarkCheck());
        EXPECT_EQ(FileLetters(*window.BoardPanel, false), "abcdefgh");
        // Leaving without OK writes nothing, not even the theme key.
        EXPECT_FALSE(QSettings().contains("Tablero/Tema"));
    }
}

}  // namespace
