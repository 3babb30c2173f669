// The status bar's move labels and the FEN item following the current move, in Spanish
// and English letters, and the automatic replay with its last-move frames.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "app/board_panel/board_panel.h"
#include "app/languages/captions.h"
#include "app/window/main_form.h"
#include "board/brett.h"
#include "notation/gui/notation_view.h"
#include "rules/squares.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/board_drag.h"

namespace {

struct Window {
    TMainForm window;
    TNotation& notation;
    TBrett& board;
    explicit Window(const char* language, const char* movetext)
        : notation(window.Notacion->Notation()), board(*window.BoardPanel->Tablero) {
        ClearSettings();
        window.State().Language = QString::fromLatin1(language);
        window.resize(1100, 700);
        window.show();
        window.ShowGame(QByteArray("[Event \"x\"]\n\n") + movetext, 0);
    }
    void Key(Qt::Key key) {
        QTest::keyClick(window.Notacion, key);
        board.FinishAnimation();
    }
    QString BN() const { return window.LabelBN->text(); }
};

TEST(MoveLabels, FollowTheCurrentMoveInTheInterfacesLetters) {
    const char* game = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O "
                       "9. h3 Bb7 10. d4 Qd7 11. Nbd2 Rfe8 12. Kh2 *";
    const struct { const char* language; const char* shown[5]; } cases[] = {
        {"English", {"12.Kh2", "11...Rfe8", "11.Nbd2", "10...Qd7", "10.d4"}},
        {"Italiano", {"12.Kh2", "11...Rfe8", "11.Nbd2", "10...Qd7", "10.d4"}},
        {"Castellano", {"12.Rh2", "11...Tfe8", "11.Cbd2", "10...Dd7", "10.d4"}},
    };
    for (const auto& c : cases) {
        Window w(c.language, game);
        EXPECT_EQ(w.window.LabelPGN->text(), QStringLiteral("g1h2")) << c.language;
        for (const char* expected : c.shown) {
            EXPECT_EQ(w.BN(), QString::fromLatin1(expected)) << c.language;
            w.Key(Qt::Key_Left);
        }
    }
}

// A change of language writes the shown move in the new letters at once.
TEST(MoveLabels, ALanguageChangeRewritesTheShownMove) {
    Window w("Castellano", "1. e4 e5 2. Nf3 *");
    EXPECT_EQ(w.BN(), QStringLiteral("2.Cf3"));
    w.window.SetLanguage(LanguageColumn(QStringLiteral("English")));
    EXPECT_EQ(w.BN(), QStringLiteral("2.Nf3"));
    w.window.SetLanguage(LanguageColumn(QStringLiteral("Castellano")));
    EXPECT_EQ(w.BN(), QStringLiteral("2.Cf3"));
}

TEST(MoveLabels, ABlackMoveAfterACommentIsNumberedOnce) {
    Window w("English", "1. e4 {best by test} e5 2. Nf3 (2. f4 {the gambit}) 2... Nc6 *");
    EXPECT_EQ(w.BN(), QStringLiteral("2...Nc6"));
    w.Key(Qt::Key_Left);
    w.Key(Qt::Key_Left);
    EXPECT_EQ(w.BN(), QStringLiteral("1...e5"));
}

TEST(MoveLabels, AtTheStartLabelBNKeepsItsTextButTheFenItemFollows) {
    Window w("English", "1. e4 c5 2. Nf3 *");
    EXPECT_EQ(w.window.FenItem->text(), QStringLiteral("rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1"));
    EXPECT_FALSE(w.window.FenItem->isEnabled());
    const QString last = w.BN();
    w.Key(Qt::Key_Home);
    EXPECT_EQ(w.window.LabelPGN->text(), QString());
    EXPECT_EQ(w.BN(), last);
    EXPECT_EQ(w.window.FenItem->text(), QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
}

TEST(MoveLabels, AMoveOnTheBoardShowsInTheLabelsAndAMateIsMarked) {
    Window w("English", "1. f3 e5 2. g4 *");
    DragOnBoard(w.board, "d8", "h4");
    EXPECT_EQ(w.BN(), QStringLiteral("2...Qh4#"));
    EXPECT_EQ(w.window.LabelPGN->text(), QStringLiteral("d8h4"));
    EXPECT_EQ(w.window.LabelPlyCount->text(), QStringLiteral("4"));
    EXPECT_NE(w.notation.GetPGN().find("Qh4#"), std::string::npos) << w.notation.GetPGN();
}

// Whether the frame colour runs along the inner edge of a square's rectangle.
bool Framed(const TBrett& board, const char* square) {
    const QRect rect = board.SquareRect(SquareToIndex64(std::uint8_t(SquareFromName(square))));
    for (int x = rect.left(); x < rect.left() + 4; ++x)
        if (board.Picture().pixelColor(x, rect.center().y()) == QColor(253, 205, 100)) return true;
    return false;
}

TEST(Autoplay, PlaysTheRestOfTheLineFramingEachMoveAndStopsAtTheEnd) {
    Window w("English", "1. e4 e5 2. Nf3 Nc6 *");
    w.Key(Qt::Key_Left);
    w.Key(Qt::Key_Left);  // after 1...e5
    EXPECT_EQ(w.window.AutoplayTimer->interval(), 1500);
    ASSERT_TRUE(WaitUntil([&] { return w.window.actTanimado->isEnabled(); }));  // enabled at idle
    w.window.actTanimado->trigger();  // on, and one step at once
    EXPECT_TRUE(w.window.actTanimado->isChecked());
    EXPECT_TRUE(w.window.AutoplayTimer->isActive());
    EXPECT_FALSE(w.board.Ziehenmoeglich);
    EXPECT_EQ(w.BN(), QStringLiteral("2.Nf3"));
    EXPECT_TRUE(Framed(w.board, "g1") && Framed(w.board, "f3"));

    w.window.AutoplayStep();  // a tick
    EXPECT_EQ(w.BN(), QStringLiteral("2...Nc6"));
    EXPECT_TRUE(Framed(w.board, "b8") && Framed(w.board, "c6"));
    EXPECT_FALSE(Framed(w.board, "g1") || Framed(w.board, "f3"));  // the earlier frames are gone

    w.window.AutoplayStep();  // nothing left: off by itself
    EXPECT_FALSE(w.window.actTanimado->isChecked());
    EXPECT_FALSE(w.window.AutoplayTimer->isActive());
    EXPECT_TRUE(w.board.Ziehenmoeglich);
    EXPECT_TRUE(w.notation.AtLineEnd());
}

TEST(Autoplay, TheToggleStopsItAndTheTimerDrivesIt) {
    Window w("English", "1. e4 e5 2. Nf3 *");
    w.Key(Qt::Key_Home);
    // The command is enabled away from the line's end when the window is next idle; a
    // trigger before that does nothing.
    ASSERT_TRUE(WaitUntil([&] { return w.window.actTanimado->isEnabled(); }));
    w.window.AutoplayTimer->setInterval(1);  // the real pace is 1500 ms
    w.window.actTanimado->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !w.window.AutoplayTimer->isActive(); }));
    EXPECT_TRUE(w.notation.AtLineEnd());
    EXPECT_EQ(w.BN(), QStringLiteral("2.Nf3"));

    // A slow pace again, so that no tick can come between the two toggles even when the
    // board's animation lets events through.
    w.window.AutoplayTimer->setInterval(60000);
    w.Key(Qt::Key_Home);
    ASSERT_TRUE(WaitUntil([&] { return w.window.actTanimado->isEnabled(); }));
    w.window.actTanimado->trigger();
    w.window.actTanimado->trigger();  // off again before the next tick
    EXPECT_FALSE(w.window.AutoplayTimer->isActive());
    EXPECT_FALSE(w.window.actTanimado->isChecked());
    EXPECT_EQ(w.BN(), QStringLiteral("1.e4"));
}

}  // namespace
