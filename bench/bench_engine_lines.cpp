// The analysis panel with Stockfish on two threads: the time from a step to another
// position, and from switching the analysis on, to the first line shown in the panel.
// The aim is 200 ms for a step. Skipped when Stockfish is not installed.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench/offscreen_benchmark_main.h"
#include "engine/coordinate_line.h"
#include "engine/gui/analysis_control.h"

namespace {

const char* const kStockfish = "/usr/games/stockfish";

// The closed Ruy Lopez, position after position, so every step is a real game's step.
std::vector<TEnginePosition> GamePositions() {
    const char* const moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1",
                                 "f8e7", "f1e1", "b7b5", "a4b3", "d7d6", "c2c3", "e8g8", "h2h3", "c6a5"};
    std::vector<TEnginePosition> positions(1);
    EnginePositionFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", positions.front());
    for (const char* text : moves) {
        TEnginePosition next = positions.back();
        if (!PlayCoordinateMove(next.Board, next.Zug, *ReadCoordinateMove(text))) break;
        if (next.Zug.SideToMove == White) ++next.MoveNumber;
        positions.push_back(next);
    }
    return positions;
}

// The panel's analysis with the engine's options set for the run only.
struct TPanelUnderTest {
    QWidget host;
    QAction* command = new QAction(&host);
    TAnalysisControl* control = new TAnalysisControl(command, &host);
    bool lineShown = false;

    TPanelUnderTest() {
        control->Engine.ExePath = QString::fromLatin1(kStockfish);
        control->Engine.Protocol = TEngineProtocol::Uci;
        control->Engine.Lines = 1;
        SaveEngineOptions(control->Engine.ExePath, {{"Threads", "2"}});
        QObject::connect(control, &TAnalysisControl::LinesChanged, control,
                         [this] { lineShown = lineShown || !control->Lines().Lines().empty(); });
    }
    // Waits for the panel's first line; false after 10 s.
    bool WaitForLine() {
        QElapsedTimer waited;
        waited.start();
        while (!lineShown && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        return lineShown;
    }
};

void BM_FirstLineAfterAStep(benchmark::State& state) {
    if (!std::filesystem::exists(kStockfish)) {
        state.SkipWithError("stockfish is not installed");
        return;
    }
    const std::vector<TEnginePosition> positions = GamePositions();
    TPanelUnderTest panel;
    panel.command->trigger();
    if (!panel.WaitForLine()) {
        state.SkipWithError("the engine gave no line");
        return;
    }
    std::size_t next = 0;
    qint64 slowest = 0;
    QElapsedTimer step;
    for (auto _ : state) {
        state.PauseTiming();
        // The engine has been searching the last position a while, as after a player's look.
        QElapsedTimer looked;
        looked.start();
        while (looked.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        next = (next + 1) % positions.size();
        panel.lineShown = false;
        state.ResumeTiming();
        step.start();
        panel.control->AnalysePosition(positions[next]);
        if (!panel.WaitForLine()) {
            state.SkipWithError("no line for a position");
            break;
        }
        slowest = std::max(slowest, step.elapsed());
    }
    state.counters["slowest_ms"] = double(slowest);
    panel.command->trigger();
}
BENCHMARK(BM_FirstLineAfterAStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// Includes the engine's start: its process, the handshake and its network loaded.
void BM_FirstLineAfterAnalysisOn(benchmark::State& state) {
    if (!std::filesystem::exists(kStockfish)) {
        state.SkipWithError("stockfish is not installed");
        return;
    }
    TPanelUnderTest panel;
    for (auto _ : state) {
        panel.lineShown = false;
        panel.command->trigger();
        if (!panel.WaitForLine()) {
            state.SkipWithError("the engine gave no line");
            break;
        }
        state.PauseTiming();
        panel.command->trigger();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLineAfterAnalysisOn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // The engine's options go to settings of the run's own, not the player's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    return RunOffscreenBenchmarks(argc, argv);
}
