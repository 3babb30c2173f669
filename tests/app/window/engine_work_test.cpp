// The engine's work in the window with a real engine: three lines in the panel, the
// evaluation bar following the best one, its line put into the game, the whole game
// annotated (and an annotation cancelled with Esc leaving the game as it was), the score
// graph drawn from the annotation and taking the player to a move.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "annotate/game_scores.h"
#include "annotate/line_insert.h"
#include "engine/gui/analysis_control.h"
#include "engine/gui/engine_options_dialog.h"
#include "engine/gui/eval_bar.h"
#include "engine/gui/score_graph.h"
#include "notation/gui/notation_view.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/menu_test_support.h"

namespace {

const char* const kStockfish = "/usr/games/stockfish";

// Answers the annotation's question with a depth (0: by time, with seconds), once it shows.
void AnswerAnnotateDialog(int depth, int seconds) {
    QTimer::singleShot(50, [depth, seconds] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog->objectName() != QStringLiteral("AnnotateDialog")) {
            AnswerAnnotateDialog(depth, seconds);
            return;
        }
        const QList<QSpinBox*> boxes = dialog->findChildren<QSpinBox*>();
        boxes[0]->setValue(seconds);
        boxes[1]->setValue(depth);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

// Presses Esc on the annotation's progress once it shows.
void EscapeAnnotation() {
    QTimer::singleShot(300, [] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (progress == nullptr) {
            EscapeAnnotation();
            return;
        }
        QTest::keyClick(progress, Qt::Key_Escape);
    });
}

int Count(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

class EngineWork : public testing::TestWithParam<const char*> {};

TEST_P(EngineWork, LinesBarLineIntoTheGameAnnotationAndGraph) {
    if (!std::filesystem::exists(kStockfish)) GTEST_SKIP() << "stockfish is not installed";
    const std::vector<std::string> games = SampleGames();
    ASSERT_FALSE(games.empty());
    TWindowWithGame shown(games.front());
    TMainForm& window = shown.window;
    window.SetLanguage(std::string_view(GetParam()) == "Castellano" ? 0 : 1);
    TNotation& game = shown.Notation();
    game.GoToNode(MainLineMove(game, 11));  // the game is shown at its end, a mate
    game.FireMoveChange(false);

    window.Analysis->Engine.ExePath = QString::fromLatin1(kStockfish);
    window.Analysis->Engine.Protocol = TEngineProtocol::Uci;  // no detection to outlast on a busy machine
    window.Analysis->SetLineCount(3);
    EXPECT_FALSE(window.EvalBar->isVisibleTo(&window)) << "no bar without an engine";
    shown.Action("actTAnalisisMotor").trigger();
    EXPECT_TRUE(window.EvalBar->isVisibleTo(&window));
    TfCrafty& panel = *window.Analysis->Window();
    ASSERT_TRUE(WaitUntil([&] { return panel.Memo1->toPlainText().count(QLatin1Char('\n')) == 2; }, 15000))
        << panel.Memo1->toPlainText().toStdString();
    const bool spanish = std::string_view(GetParam()) == "Castellano";
    EXPECT_TRUE(panel.Titulo->text().startsWith(spanish ? QStringLiteral("Profundidad: ") : QStringLiteral("Depth: ")))
        << panel.Titulo->text().toStdString();
    // The bar follows the best line: its share leans to the side the score favours.
    const TEngineLine best = *window.Analysis->Lines().Best();
    EXPECT_FALSE(window.EvalBar->ScoreText().isEmpty());
    EXPECT_EQ(window.EvalBar->WhiteShare() > 0.5, ScoreCentipawns(best.Score) > 0) << window.EvalBar->ScoreText().toStdString();

    // The best line goes in as a variation at the current move; the cursor stays.
    const PBaum cursor = game.CurrentNode;
    const std::string before = game.GetPGN();
    shown.Action("actTAnadirLinea").trigger();
    EXPECT_EQ(game.CurrentNode, cursor);
    EXPECT_EQ(Count(game.GetPGN(), '('), Count(before, '(') + 1) << game.GetPGN();
    EXPECT_TRUE(game.Modified);
    shown.Action("actTAnalisisMotor").trigger();  // the panel's engine is not needed any more

    // Esc during the annotation: nothing of it goes in.
    const std::string withLine = game.GetPGN();
    AnswerAnnotateDialog(0, 5);
    EscapeAnnotation();
    shown.Action("actTAnotarPartida").trigger();
    EXPECT_EQ(game.GetPGN(), withLine);

    AnswerAnnotateDialog(6, 1);
    shown.Action("actTAnotarPartida").trigger();
    const std::vector<std::optional<TEngineScore>> scores = MainLineScores(game);
    ASSERT_EQ(static_cast<int>(scores.size()), game.MainLineLength());
    EXPECT_TRUE(std::all_of(scores.begin(), scores.end(), [](const auto& score) { return score.has_value(); }));
    EXPECT_EQ(window.ScoreGraph->Points().size(), scores.size());

    // A click on the graph goes to that move.
    QTest::qWait(50);
    const int target = static_cast<int>(scores.size()) / 2;
    const int x = static_cast<int>(2 + target * (window.ScoreGraph->width() - 5.0) / (scores.size() - 1));
    QTest::mouseClick(window.ScoreGraph, Qt::LeftButton, {}, QPoint(x, window.ScoreGraph->height() / 2));
    EXPECT_EQ(MainLineIndex(game, game.CurrentNode), target);

    if (const QString shots = qEnvironmentVariable("VELTRANO_SCREENSHOTS"); !shots.isEmpty()) {
        window.setGeometry(window.screen()->availableGeometry());  // the screen's size, under a real desktop
        QTest::qWait(300);
        window.Analysis->SetLineCount(3);
        shown.Action("actTAnalisisMotor").trigger();
        WaitUntil([&] { return panel.Memo1->toPlainText().count(QLatin1Char('\n')) == 2; }, 15000);
        QTest::qWait(1500);
        window.grab().save(QStringLiteral("%1/engine_work_%2.png").arg(shots, QString::fromLatin1(GetParam())));
        shown.Action("actTAnalisisMotor").trigger();
    }
    game.SetModified(false);  // nothing to ask at the end
}

INSTANTIATE_TEST_SUITE_P(Languages, EngineWork, testing::Values("English", "Castellano"));

// The line put into the game (from the menu and from a row's context menu) and the whole
// annotation are one step each on the game's history: Ctrl+Z brings back the game as it
// was, byte for byte, and the redo puts the change back as it was made.
TEST(EngineWorkHistory, AddedLinesAndTheAnnotationAreOneStepEach) {
    if (!std::filesystem::exists(kStockfish)) GTEST_SKIP() << "stockfish is not installed";
    TWindowWithGame shown(SampleGames().front());
    TMainForm& window = shown.window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));  // the keys reach their shortcuts
    TNotation& game = shown.Notation();
    game.GoToNode(MainLineMove(game, 6));
    game.FireMoveChange(false);
    QCoreApplication::processEvents();
    window.Analysis->Engine.ExePath = QString::fromLatin1(kStockfish);
    window.Analysis->Engine.Protocol = TEngineProtocol::Uci;
    window.Analysis->SetLineCount(2);
    shown.Action("actTAnalisisMotor").trigger();
    // Every insertion hands the position over again: its lines come back before the next.
    const auto twoLines = [&] { return WaitUntil([&] { return window.Analysis->Lines().Lines().size() == 2; }, 15000); };

    QAction& undo = shown.Action("actPdeshacer");
    QAction& redo = shown.Action("actPrehacer");
    ASSERT_FALSE(undo.isEnabled()) << "a game just shown has nothing to undo";
    std::vector<std::string> states{game.GetPGN()};
    const auto changedBy = [&](const std::function<void()>& command) {
        command();
        QCoreApplication::processEvents();
        if (game.GetPGN() == states.back()) return false;
        states.push_back(game.GetPGN());
        return true;
    };
    ASSERT_TRUE(twoLines());
    ASSERT_TRUE(changedBy([&] { QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); }));
    ASSERT_TRUE(twoLines());
    ASSERT_TRUE(changedBy([&] { emit window.Analysis->AddLineRequested(2); }));  // the second row's context menu
    shown.Action("actTAnalisisMotor").trigger();
    AnswerAnnotateDialog(4, 1);
    ASSERT_TRUE(changedBy([&] { shown.Action("actTAnotarPartida").trigger(); }));
    ASSERT_TRUE(MainLineScores(game).back().has_value());

    // Back through the three steps with Ctrl+Z, then forward again.
    window.activateWindow();  // the offscreen platform leaves no window active after the progress
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (int step = 3; step > 0; --step) {
        ASSERT_TRUE(undo.isEnabled()) << step;
        QTest::keySequence(&window, QKeySequence::Undo);
        QCoreApplication::processEvents();
        EXPECT_EQ(game.GetPGN(), states[step - 1]) << step;
    }
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(game.Modified);
    for (int step = 1; step <= 3; ++step) {
        redo.trigger();
        EXPECT_EQ(game.GetPGN(), states[step]) << step;
    }
    EXPECT_TRUE(game.Modified);
    game.SetModified(false);  // nothing to ask at the end
}

// Two engines at once: the second panel docks under the first, each engine keeps its own
// line count and lines of the position shown, a step reaches both, a row of the second
// panel goes into the game, and switching one off leaves the other analysing.
TEST(TwoEngines, EachPanelFollowsTheBoardWithItsOwnLines) {
    if (!std::filesystem::exists(kStockfish)) GTEST_SKIP() << "stockfish is not installed";
    TWindowWithGame shown(SampleGames().front());
    TMainForm& window = shown.window;
    window.show();
    TNotation& game = shown.Notation();
    game.GoToNode(MainLineMove(game, 4));
    game.FireMoveChange(false);
    TAnalysisControl* const controls[] = {window.Analysis, window.SecondAnalysis};
    for (TAnalysisControl* control : controls) {
        control->Engine.ExePath = QString::fromLatin1(kStockfish);
        control->Engine.Protocol = TEngineProtocol::Uci;
    }
    window.Analysis->SetLineCount(1);
    window.SecondAnalysis->SetLineCount(3);
    shown.Action("actTAnalisisMotor").trigger();
    shown.Action("actTSegundoMotor").trigger();
    TfCrafty& second = *window.SecondAnalysis->Window();
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(second.isFloating());
    EXPECT_EQ(window.dockWidgetArea(&second), window.dockWidgetArea(window.Analysis->Window()));
    EXPECT_TRUE(window.tabifiedDockWidgets(&second).isEmpty()) << "both panels are seen at once";
    EXPECT_TRUE(second.windowTitle().endsWith(QStringLiteral(" (2)"))) << second.windowTitle().toStdString();
    EXPECT_NE(window.SecondAnalysis->EngineThread()->ProcessId(), window.Analysis->EngineThread()->ProcessId());

    const auto linesOfTheBoard = [&](TAnalysisControl& control, std::size_t count) {
        return WaitUntil([&] {
            return control.Lines().Lines().size() == count && control.Position().Board == game.CurrentBoard &&
                   control.Position().Zug.SideToMove == game.CurrentZug.SideToMove;
        }, 15000);
    };
    for (int move : {4, 5}) {
        game.GoToNode(MainLineMove(game, move));
        game.FireMoveChange(false);
        EXPECT_TRUE(linesOfTheBoard(*window.Analysis, 1)) << move;
        EXPECT_TRUE(linesOfTheBoard(*window.SecondAnalysis, 3)) << move;
    }
    // The third row of the second panel goes in, with its own score and depth.
    const TEngineLine third = window.SecondAnalysis->Lines().Lines()[2];
    const bool blackToMove = game.CurrentZug.SideToMove == Black;
    emit window.SecondAnalysis->AddLineRequested(3);
    EXPECT_NE(game.GetPGN().find("{" + LineComment(ScoreText(third.Score, TScoreView::White, blackToMove), third.Depth) + "}"),
              std::string::npos)
        << game.GetPGN();

    if (const QString shots = qEnvironmentVariable("VELTRANO_SCREENSHOTS"); !shots.isEmpty()) {
        window.setGeometry(window.screen()->availableGeometry());
        QTest::qWait(2000);
        window.grab().save(shots + QStringLiteral("/two_engines.png"));
        TEngineOptionsDialog options(window.SecondAnalysis->EngineLabel(),
                                     ProbeUciOptions(kStockfish, QDir::tempPath().toStdString()), {},
                                     QStringLiteral("English"), &window, [](const std::string&) {});
        options.show();
        QTest::qWait(500);
        if (auto* scroll = options.findChild<QScrollArea*>()) scroll->ensureWidgetVisible(options.findChild<QPushButton*>(QStringLiteral("Clear Hash")));  // the buttons come last
        QTest::qWait(100);
        options.grab().save(shots + QStringLiteral("/engine_options.png"));
    }
    shown.Action("actTSegundoMotor").trigger();
    EXPECT_FALSE(window.SecondAnalysis->EngineRunning());
    EXPECT_TRUE(window.Analysis->EngineRunning());
    game.GoToNode(MainLineMove(game, 6));
    game.FireMoveChange(false);
    EXPECT_TRUE(linesOfTheBoard(*window.Analysis, 1));
    shown.Action("actTAnalisisMotor").trigger();
    game.SetModified(false);  // nothing to ask at the end
}

}  // namespace
