// The analysis panel and its control: the fall-back to the built-in engine, a real engine
// followed through a game until its panel is closed, and the restart of a stuck engine.
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/gui/analysis_control.h"
#include "engine/gui/engine_dialog.h"
#include "engine/gui/engine_options_dialog.h"
#include "engine/gui/eval_bar.h"
#include "engine/gui/score_graph.h"
#include "tests/app/support/app_test_support.h"

namespace {

// A fake engine: the script written into the folder and made executable (empty on failure).
QString WriteScript(const QTemporaryDir& folder, const char* name, const char* text) {
    const QString script = folder.filePath(QString::fromUtf8(name));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0) return {};
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    return script;
}

TEnginePosition positionOf(const char* fen) {
    TEnginePosition position;
    EnginePositionFromFen(fen, position);
    return position;
}

// 1. e4 e5 2. Nf3 Nc6 3. Bb5
const char* const kGame[] = {
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4",
};

struct TAnalysisFixture {
    QWidget host;
    QAction* command = new QAction(QStringLiteral("Crafty Chess Engine"), &host);
    TAnalysisControl* control = new TAnalysisControl(command, &host);

    explicit TAnalysisFixture(const QString& engine) {
        control->Engine.ExePath = engine;
        control->Language = QStringLiteral("English");
    }
};

// Each case feeds the same raw engine text, whose first line before "\r\n" goes to Titulo and
// whose rest goes to Memo1 with piece letters translated, so "Nf3" becomes "Cf3" in Spanish and
// "♘f3" with figurines while pawn moves and "O-O" stay as sent.
TEST(AnalysisWindow, ShowsTheDepthValueLineAsTitleAndTheMovesInTheChosenLetters) {
    const struct {
        TLineLetters letters;
        const char* moves;
    } cases[] = {
        {TLineLetters::Spanish, "20. e4 e5 21. Cf3 Cc6 22. Ab5 De7 23. O-O Rd8 24. Txe1"},
        {TLineLetters::English, "20. e4 e5 21. Nf3 Nc6 22. Bb5 Qe7 23. O-O Kd8 24. Rxe1"},
        {TLineLetters::Figurines, "20. e4 e5 21. ♘f3 ♘c6 22. ♗b5 ♕e7 23. O-O ♔d8 24. ♖xe1"},
    };
    for (const auto& c : cases) {
        // A fresh window per case, so the letters chosen in one case cannot carry into the next.
        TfCrafty window;
        window.SetLetters(c.letters);
        window.ShowEngineText(QStringLiteral("Depth: 12  Value: +0.35\r\n20. e4 e5 21. Nf3 Nc6 22. Bb5 Qe7 23. O-O Kd8 24. Rxe1"));
        EXPECT_EQ(window.Titulo->text(), QStringLiteral("Depth: 12  Value: +0.35"));
        EXPECT_EQ(window.Memo1->toPlainText(), QString::fromUtf8(c.moves));
        // An engine's message is no line of moves: its capitals stay.
        window.ShowEngineText(QStringLiteral("Error (unknown command): BANK\r\nKeep Querying"));
        // Only the title is checked here; the second line, "Keep Querying", is left unasserted.
        EXPECT_EQ(window.Titulo->text(), QStringLiteral("Error (unknown command): BANK"));
    }
    TfCrafty window;
    // One call sets both the window title and the text of the first tab.
    window.SetEngineName(QStringLiteral("Stockfish 15.1"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stockfish 15.1"));
    EXPECT_EQ(window.Tabs->tabText(0), QStringLiteral("Stockfish 15.1"));
}

// An empty path gives the no-engine notice, while a path under the test home that does not exist
// gives the cannot-start notice with %1 filled by that path; for the other cases arg() leaves the
// text as it is, since they hold no %1.
TEST(AnalysisWindow, WithoutAnEngineTheBuiltInAnalysisRunsAndThePanelSaysWhy) {
    const struct {
        const char* engine;  // under the test's home; "" none
        const char* language;
        const char* title;
        const char* notice;
    } cases[] = {
        {"", "English", "Built-in analysis", "No engine installed: built-in analysis"},
        {"", "Castellano", "Análisis interno", "No hay ningún motor instalado: análisis interno"},
        {"/Crafty/crafty", "Italiano", "Analisi interna", "Impossibile avviare il motore %1: analisi interna"},
    };
    for (const auto& c : cases) {
        // Settings are cleared before each case so that stored settings from an earlier case
        // cannot change which engine the control tries.
        ClearSettings();
        // *c.engine is zero only for the empty C string, which stands for no engine at all.
        const QString engine = *c.engine ? TestHome() + QString::fromUtf8(c.engine) : QString();
        TAnalysisFixture fixture(engine);
        // Set after the fixture's English default and before the trigger, so the notice is written
        // in this case's language.
        fixture.control->Language = QString::fromUtf8(c.language);
        fixture.command->trigger();
        EXPECT_TRUE(fixture.command->isChecked());
        EXPECT_TRUE(fixture.control->Window()->isVisible());
        EXPECT_EQ(fixture.control->Window()->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(fixture.control->Window()->Titulo->text(), QString::fromUtf8(c.notice).arg(engine));
        EXPECT_FALSE(fixture.control->EngineRunning());
        EXPECT_TRUE(fixture.control->BuiltInRunning());
        // The second trigger closes the panel, and the built-in analysis must stop with it.
        fixture.command->trigger();
        EXPECT_FALSE(fixture.control->BuiltInRunning());
    }
}

TEST(AnalysisWindow, MissingEngineFallsBackToTheBuiltInAnalysis) {
    ClearSettings();
    // The same missing engine as the Italian case above, but here the checks also cover the
    // absence of an error box and a position being analysed by the fallback.
    TAnalysisFixture fixture(TestHome() + QStringLiteral("/Crafty/crafty"));
    fixture.command->trigger();
    EXPECT_TRUE(fixture.command->isChecked());
    EXPECT_TRUE(fixture.control->Window()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no error box
    EXPECT_FALSE(fixture.control->EngineRunning());
    EXPECT_TRUE(fixture.control->BuiltInRunning());
    // Analysing a position while the built-in analysis runs leaves it running.
    fixture.control->AnalysePosition(positionOf(kGame[0]));
    EXPECT_TRUE(fixture.control->BuiltInRunning());
    // Right after the call the memo is still empty, so the built-in analysis writes nothing during
    // the call itself.
    EXPECT_TRUE(fixture.control->Window()->Memo1->toPlainText().isEmpty());
    fixture.command->trigger();
    EXPECT_FALSE(fixture.command->isChecked());
    EXPECT_FALSE(fixture.control->BuiltInRunning());
    EXPECT_FALSE(fixture.control->Window()->isVisible());
}

TEST(AnalysisWindow, FollowsAGameWithARealEngineUntilItsPanelIsClosed) {
    // Prefers stockfish and falls back to gnuchess; the test is skipped when neither binary
    // exists.
    const char* engine = std::filesystem::exists("/usr/games/stockfish") ? "/usr/games/stockfish" : "/usr/games/gnuchess";
    if (!std::filesystem::exists(engine)) GTEST_SKIP() << "no engine installed";
    ClearSettings();
    TAnalysisFixture fixture(QString::fromLatin1(engine));
    fixture.command->trigger();
    ASSERT_TRUE(fixture.control->EngineRunning());
    TfCrafty& window = *fixture.control->Window();
    // The file name first, then the name the engine gives itself.
    EXPECT_EQ(window.windowTitle(), QFileInfo(QString::fromLatin1(engine)).fileName());
    // The capital letters, and the trailing space after "Stockfish", keep the file names
    // "stockfish" and "gnuchess" from matching, so the wait below ends only once the engine has
    // reported its own name.
    const QString ownName = std::string_view(engine).ends_with("stockfish") ? QStringLiteral("Stockfish ") : QStringLiteral("GNU Chess");
    EXPECT_TRUE(WaitUntil([&] { return window.windowTitle().startsWith(ownName); }, 10000))
        << window.windowTitle().toStdString();
    EXPECT_EQ(window.Tabs->tabText(0), window.windowTitle());
    // Each prefix follows from the side to move and the move number of the matching FEN, e.g.
    // kGame[0] ends "b KQkq - 1 2", Black to move at move 2, hence "2. ... ", and kGame[3] ends "w
    // ... 0 4", hence "4. ".
    const QString numbers[] = {QStringLiteral("2. ... "), QStringLiteral("3. "), QStringLiteral("3. ... "),
                               QStringLiteral("4. ")};
    for (std::size_t index = 0; index < std::size(kGame); ++index) {
        fixture.control->AnalysePosition(positionOf(kGame[index]));
        // Each row: "score (depth)  moves".
        EXPECT_TRUE(WaitUntil([&] {
            // section("  ", 1) drops the "score (depth)" part before the first double space, so
            // the move numbering is what is compared.
            return window.Titulo->text().startsWith(QStringLiteral("Depth: ")) &&
                   window.Memo1->toPlainText().section(QStringLiteral("  "), 1).startsWith(numbers[index]);
        }, 10000)) << kGame[index] << ": " << window.Memo1->toPlainText().toStdString();
        // Checked for every position and over the whole memo, score included: with the fixture's
        // default letter setting no English piece capital may appear.
        for (const QChar letter : {u'N', u'B', u'Q', u'K'}) EXPECT_FALSE(window.Memo1->toPlainText().contains(letter));
    }
    // Saving a screenshot is optional; it happens only when the environment variable holds a
    // non-empty path.
    if (const QByteArray shot = qgetenv("VELTRANO_ENGINE_SCREENSHOT"); !shot.isEmpty())
        window.grab().save(QString::fromLocal8Bit(shot));
    // The process id is read before closing, because the check afterwards needs the id of the
    // engine that was running.
    const pid_t pid = fixture.control->EngineThread()->ProcessId();
    window.close();  // the panel's close button
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(fixture.command->isChecked());
    EXPECT_FALSE(fixture.control->EngineRunning());
    // Signal 0 sends nothing and only reports whether the process still exists, so a non-zero
    // result means the engine process has ended.
    EXPECT_NE(kill(pid, 0), 0);
    // Closing the panel also empties the moves shown.
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty());
}

// Three lines in the panel; stepping through the game faster than the engine answers
// never shows a row of a position already left, and the window's thread stays free.
TEST(AnalysisWindow, ShowsSeveralLinesAndNeverALineOfAPositionLeft) {
    // Needs stockfish in particular, since three lines at once are asked of it.
    if (!std::filesystem::exists("/usr/games/stockfish")) GTEST_SKIP() << "stockfish is not installed";
    ClearSettings();
    TAnalysisFixture fixture(QStringLiteral("/usr/games/stockfish"));
    // Set before the trigger so that the engine is started with three lines and the panel's spin
    // box shows 3.
    fixture.control->Engine.Lines = 3;
    fixture.control->Engine.Protocol = TEngineProtocol::Uci;  // no detection to outlast on a busy machine
    fixture.command->trigger();
    ASSERT_TRUE(fixture.control->EngineRunning());
    TfCrafty& window = *fixture.control->Window();
    EXPECT_EQ(window.LineCount->value(), 3);
    // lastSerial always holds the serial of the position sent last; the handler below marks the
    // run stale if any line it receives carries another serial.
    std::uint64_t lastSerial = 0;
    bool stale = false;
    QObject::connect(fixture.control, &TAnalysisControl::LinesChanged, [&] {
        const TEngineLines& lines = fixture.control->Lines();
        // The || keeps stale set once any stale line has been seen.
        for (const TEngineLine& line : lines.Lines()) stale = stale || line.Serial != lastSerial;
    });
    for (int round = 0; round < 5; ++round) {
        for (const char* fen : kGame) {
            fixture.control->AnalysePosition(positionOf(fen));
            // Read right after AnalysePosition, so it identifies the position just sent.
            lastSerial = fixture.control->Position().Serial;
            // Nothing of the position left stays on screen, not even its depth and score.
            stale = stale || window.Titulo->text().startsWith(QStringLiteral("Depth")) || !window.Memo1->toPlainText().isEmpty();
            // Only 15 of waiting between positions, so over 5 rounds of 4 positions the position
            // changes 20 times, mostly before the engine can answer.
            QTest::qWait(15);
        }
    }
    EXPECT_FALSE(stale);
    // The panel follows the kept lines within its update interval.
    EXPECT_TRUE(WaitUntil([&] { return window.Memo1->toPlainText().count(QLatin1Char('\n')) == 2; }, 10000));
    const QStringList rows = window.Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(rows.size(), 3) << window.Memo1->toPlainText().toStdString();
    // The last position sent is kGame[3], White to move at move 4, so every row's moves start "4.
    // ".
    for (const QString& row : rows) EXPECT_TRUE(row.section(QStringLiteral("  "), 1).startsWith(QStringLiteral("4. "))) << row.toStdString();
    // A cursor at the start of block 1, the second row; LineAt of its centre must give 2, so
    // LineAt counts rows from 1 while block numbers count from 0.
    const QTextCursor second(window.Memo1->document()->findBlockByNumber(1));
    EXPECT_EQ(window.LineAt(window.Memo1->cursorRect(second).center()), 2);
    // Fewer lines: the engine starts again and the panel keeps to the count.
    window.LineCount->setValue(1);
    EXPECT_EQ(fixture.control->Engine.Lines, 1);
    EXPECT_TRUE(WaitUntil([&] { return fixture.control->Lines().Lines().size() == 1; }, 10000));
    EXPECT_FALSE(window.Memo1->toPlainText().contains(QLatin1Char('\n')));
    // Closes the panel so the engine does not outlive the test.
    fixture.command->trigger();
}

// The script says "ready", answers every line starting with "go" with "--" and exits on "quit";
// the Xboard protocol is set so no protocol detection runs.
TEST(AnalysisWindow, EngineWhoseLineStartsWithADashIsStartedAgain) {
    ClearSettings();
    QTemporaryDir folder;
    // Written into the temporary folder, which is removed when folder goes out of scope at the end
    // of the test.
    const QString script = WriteScript(folder, "dashing",
                                       "#!/bin/sh\necho ready\nwhile IFS= read -r line; do\n"
                                       "  case \"$line\" in go*) echo '--' ;; quit*) exit 0 ;; esac\ndone\n");
    ASSERT_FALSE(script.isEmpty());
    TAnalysisFixture fixture(script);
    fixture.control->Engine.Protocol = TEngineProtocol::Xboard;
    fixture.command->trigger();
    ASSERT_TRUE(fixture.control->EngineRunning());
    const pid_t first = fixture.control->EngineThread()->ProcessId();
    fixture.control->AnalysePosition(positionOf(kGame[0]));  // starts the timer
    // The "--" line is shown in the memo as the engine sent it.
    EXPECT_TRUE(WaitUntil([&] { return fixture.control->Window()->Memo1->toPlainText() == QStringLiteral("--"); }));
    // A running engine with another process id means the control has started the engine again; the
    // wait allows three reactivate intervals.
    EXPECT_TRUE(WaitUntil([&] {
        return fixture.control->EngineRunning() && fixture.control->EngineThread()->ProcessId() != first;
    }, 3 * TAnalysisControl::ReactivateInterval));
    // The first engine process must be gone, not left beside the new one.
    EXPECT_NE(kill(first, 0), 0);
    fixture.command->trigger();
}

TEST(AnalysisWindow, EngineThatWritesWithoutPauseIsStoppedWithAMessageInTheLanguage) {
    ClearSettings();
    QTemporaryDir folder;
    // exec replaces the shell with yes, which writes lines of "y" without pause and never reads
    // its input.
    const QString script = WriteScript(folder, "flooding", "#!/bin/sh\nexec yes\n");
    ASSERT_FALSE(script.isEmpty());
    TAnalysisFixture fixture(script);
    fixture.control->Language = QStringLiteral("Italiano");
    fixture.command->trigger();
    ASSERT_TRUE(fixture.control->EngineRunning());
    const pid_t pid = fixture.control->EngineThread()->ProcessId();
    // The stop message comes in Italian because Language was set before the trigger; the wait is
    // longer here than elsewhere.
    EXPECT_TRUE(WaitUntil([&] {
        return fixture.control->Window()->Titulo->text() == QStringLiteral("Il motore scrive senza sosta: è stato fermato");
    }, 30000)) << fixture.control->Window()->Titulo->text().toStdString();
    // The flooding process must have been ended, not only its output ignored.
    EXPECT_NE(kill(pid, 0), 0);
    fixture.command->trigger();
}

}  // namespace

namespace {

// Engines chosen before stay listed for the next choice, the chosen one first; and a UCI
// engine's options come back only where they differ from its defaults, kept per engine.
TEST(EngineChoice, ListsEnginesChosenBeforeAndKeepsOptionsPerEngine) {
    // Cleared so that saving and loading below start from empty settings.
    ClearSettings();
    TEngineSettings current;
    current.ExePath = QStringLiteral("/opt/a");
    // Listed holds the engines chosen before, in order, with the current one first.
    current.Listed = {QStringLiteral("/opt/a"), QStringLiteral("/opt/b")};
    TEngineDialog dialog(current);
    EXPECT_EQ(dialog.PathBox->itemText(0), QStringLiteral("/opt/a"));
    EXPECT_EQ(dialog.PathBox->itemText(1), QStringLiteral("/opt/b"));
    dialog.PathBox->setCurrentText(QStringLiteral("/opt/b"));
    // Choosing /opt/b moves it to the front, and /opt/a follows it.
    EXPECT_EQ(dialog.Chosen().Listed, (QStringList{QStringLiteral("/opt/b"), QStringLiteral("/opt/a")}));
    SaveEngineSettings(dialog.Chosen());
    // The listed order survives a save and a load.
    EXPECT_EQ(LoadEngineSettings(QString()).Listed, dialog.Chosen().Listed);

    std::vector<TUciOption> options;
    // Option lines as a UCI engine prints them; each is dereferenced at once, so every line here
    // must parse.
    for (const char* line : {"option name Hash type spin default 16 min 1 max 1024",
                             "option name Ponder type check default false",
                             "option name Style type combo default Normal var Solid var Normal var Risky",
                             "option name Clear Hash type button", "option name Threads type spin default 1 min 1 max 8",
                             "option name Book File type string default <empty>"})
        options.push_back(*ReadUciOption(line));
    // The stored value for Hash is passed in, so Hash opens at 64 rather than its default of 16.
    TEngineOptionsDialog optionsDialog(QStringLiteral("Fake"), options, {{"Hash", "64"}}, QStringLiteral("English"));
    EXPECT_EQ(optionsDialog.Editor(QStringLiteral("Clear Hash")), nullptr);  // a button has no lasting value
    EXPECT_EQ(qobject_cast<QSpinBox*>(optionsDialog.Editor(QStringLiteral("Hash")))->value(), 64);
    qobject_cast<QSpinBox*>(optionsDialog.Editor(QStringLiteral("Threads")))->setValue(2);
    qobject_cast<QComboBox*>(optionsDialog.Editor(QStringLiteral("Style")))->setCurrentText(QStringLiteral("Risky"));
    qobject_cast<QLineEdit*>(optionsDialog.Editor(QStringLiteral("Book File")))->setText(QStringLiteral("/b k.bin"));
    const TOptionValues chosen = optionsDialog.Chosen();
    // Ponder, left at its default of false, is absent and the Clear Hash button has no value,
    // while Hash stays because 64 differs from 16.
    EXPECT_EQ(chosen, (TOptionValues{{"Threads", "2"}, {"Hash", "64"}, {"Style", "Risky"}, {"Book File", "/b k.bin"}}));
    SaveEngineOptions(QStringLiteral("/opt/a"), chosen);
    SaveEngineOptions(QStringLiteral("/opt/b"), {{"Hash", "8"}});
    EXPECT_EQ(LoadEngineOptions(QStringLiteral("/opt/a")), chosen);
    EXPECT_EQ(LoadEngineOptions(QStringLiteral("/opt/b")), (TOptionValues{{"Hash", "8"}}));
    // An engine with nothing stored gives an empty set of values.
    EXPECT_TRUE(LoadEngineOptions(QStringLiteral("/opt/c")).empty());
}

// A button option is pressed on the engine analysing: it is sent without a value while
// the engine is stopped, and the analysis of the same position goes on. Without a
// running engine the button cannot be pressed; the Chess960 switch (the game's) and the
// line count (the panel's) are not the dialog's.
TEST(EngineChoice, AButtonOptionIsSentToTheRunningEngine) {
    ClearSettings();
    QTemporaryDir folder;
    // The script appends each line it reads to this log, so the test can see exactly what the
    // control sent and in what order.
    const QString log = folder.filePath(QStringLiteral("told"));
    const QByteArray text = "#!/bin/sh\nwhile IFS= read -r line; do\n  echo \"$line\" >> '" + log.toUtf8() +
                            "'\n  case \"$line\" in\n"
                            "    uci) echo 'option name Clear Hash type button'; "
                            "echo 'option name UCI_Chess960 type check default false'; "
                            "echo 'option name MultiPV type spin default 1 min 1 max 500'; echo uciok ;;\n"
                            "    isready) echo readyok ;;\n"
                            "    go*) echo 'info depth 1 score cp 5 pv e2e4' ;;\n"
                            "    stop) echo 'bestmove e2e4' ;;\n    quit) exit 0 ;;\n  esac\ndone\n";
    const QString script = WriteScript(folder, "buttons", text.constData());
    ASSERT_FALSE(script.isEmpty());
    // Runs the script to collect its options; all three it announces are kept, the button
    // included.
    const std::vector<TUciOption> options = ProbeUciOptions(script.toStdString(), folder.path().toStdString());
    ASSERT_EQ(options.size(), 3u);
    {
        TEngineOptionsDialog idle(QStringLiteral("Fake"), options, {}, QStringLiteral("English"));
        auto* button = idle.findChild<QPushButton*>(QStringLiteral("Clear Hash"));
        ASSERT_NE(button, nullptr);
        // This dialog is built without a press callback, and its button is disabled.
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(idle.Editor(QStringLiteral("UCI_Chess960")), nullptr);
        EXPECT_EQ(idle.Editor(QStringLiteral("MultiPV")), nullptr);
    }
    TAnalysisFixture fixture(script);
    fixture.control->Engine.Protocol = TEngineProtocol::Uci;
    fixture.command->trigger();
    ASSERT_TRUE(fixture.control->EngineRunning());
    fixture.control->AnalysePosition(positionOf(kGame[0]));
    // Reads the log afresh on each call; before the file exists it gives an empty list.
    const auto told = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')) : QStringList();
    };
    // The engine reads the FEN with a halfmove clock of 0.
    const QString sent = QStringLiteral("position fen ") + QString::fromLatin1(kGame[0]).replace(QStringLiteral(" 1 2"), QStringLiteral(" 0 2"));
    ASSERT_TRUE(WaitUntil([&] {
        const QStringList lines = told();
        // Analysis has started only once "go infinite" appears after the last position line.
        return lines.contains(sent) && lines.indexOf(QStringLiteral("go infinite"), lines.lastIndexOf(sent)) > 0;
    }, 10000))
        << told().join(QLatin1Char('|')).toStdString();
    // Counted before the press, so that exactly one more "go infinite" shows the analysis resumed.
    const qsizetype analysed = told().count(QStringLiteral("go infinite"));
    TEngineOptionsDialog dialog(QStringLiteral("Fake"), options, {}, QStringLiteral("English"), nullptr,
                                [&](const std::string& name) { fixture.control->PressEngineButton(name); });
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("Clear Hash"));
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
    ASSERT_TRUE(WaitUntil([&] { return told().count(QStringLiteral("go infinite")) == analysed + 1; }, 10000))
        << told().join(QLatin1Char('|')).toStdString();
    const QStringList lines = told();
    const qsizetype pressed = lines.indexOf(QStringLiteral("setoption name Clear Hash"));
    ASSERT_GT(pressed, 0) << lines.join(QLatin1Char('|')).toStdString();
    // The required order is stop, then the setoption, then the same position again.
    EXPECT_EQ(lines[pressed - 1], QStringLiteral("stop"));
    EXPECT_EQ(lines[pressed + 1], sent);
    // Only options that were announced and handled are ever sent; this standard game brings no
    // UCI_Chess960 line.
    EXPECT_FALSE(lines.join(QLatin1Char('|')).contains(QStringLiteral("UCI_Chess960"))) << "a standard game needs no switch";
    fixture.command->trigger();
    // Once the panel is closed, pressing a button reports failure instead of sending it.
    EXPECT_FALSE(fixture.control->PressEngineButton("Clear Hash"));
}

// The bar leans to the side the score favours, from the bottom or, flipped, the top; the
// graph takes a click to the move under it.
TEST(EvalBarAndGraph, FollowTheScoreAndTheClick) {
    TEvalBar bar;
    // With no score yet, the bar is split evenly.
    EXPECT_DOUBLE_EQ(bar.WhiteShare(), 0.5);
    // Not a mate and 250 centipawns for White, which is written as "+2.5" and gives White more
    // than 0.7 of the bar.
    bar.SetScore(TEngineScore{false, 250}, false);
    EXPECT_GT(bar.WhiteShare(), 0.7);
    EXPECT_EQ(bar.ScoreText(), QStringLiteral("+2.5"));
    // Mate in 3 for Black takes White's whole share, and the text uses the minus sign U+2212, not
    // a hyphen.
    bar.SetScore(TEngineScore{true, -3}, false);
    EXPECT_EQ(bar.WhiteShare(), 0.0);
    EXPECT_EQ(bar.ScoreText(), QString::fromUtf8("#\u22123"));
    bar.SetScore(std::nullopt, false);
    EXPECT_TRUE(bar.ScoreText().isEmpty());

    TScoreGraph graph;
    graph.resize(405, 64);
    // Five moves, the second without a score.
    graph.SetPoints({50.0, std::nullopt, 80.0, 20.0, 55.0});
    int clicked = -1;
    QObject::connect(&graph, &TScoreGraph::moveClicked, [&clicked](int index) { clicked = index; });
    // A click at x = 302 falls in the column of the fourth move, index 3.
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(2 + 300, 30));  // the fourth column
    EXPECT_EQ(clicked, 3);
    EXPECT_EQ(graph.MoveAt(0), 0);
    // MoveAt keeps within the moves: x = 0 gives the first and a far-off x gives the last, index
    // 4.
    EXPECT_EQ(graph.MoveAt(10000), 4);
}

}  // namespace
