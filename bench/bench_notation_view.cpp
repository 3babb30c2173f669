// The notation view on the longest real game of the shared data (an engine game with a
// comment on every move) at 800 pixels: a whole layout with its paint, and one step with
// its highlight repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "bench/longest_shared_game.h"
#include "bench/offscreen_benchmark_main.h"
#include "notation/gui/dejavu_fonts.h"
#include "notation/gui/notation_view.h"

namespace {

const std::string& Game() {
    static const std::string game = LongestSharedGame(VELTRANO_SHARED_DATA);
    return game;
}

// A shown 800 × 600 view in the main window's fonts with the game loaded.
std::unique_ptr<TNotationView> ShownView(benchmark::State& state) {
    auto view = std::make_unique<TNotationView>();
    UseDejaVuFonts(*view);
    view->resize(800 + view->NotatScrollbar()->sizeHint().width(), 600);
    view->show();
    QApplication::processEvents();
    if (Game().empty() || view->Notation().LoadGame(Game()) != 0) state.SkipWithError("no shared game data");
    view->Notation().OnChooseContinuation = [](TNotation&, const std::vector<std::string>&) { return 0; };
    QApplication::processEvents();
    return view;
}

void BM_LayoutAndPaint(benchmark::State& state) {
    auto view = ShownView(state);
    for (auto _ : state) {
        view->Notation().Relayout();
        view->PaintBox()->repaint();
    }
    state.counters["bytes"] = double(view->Notation().NotationText.size());
    state.counters["lines"] = double(view->Layout().Lines().size());
}
BENCHMARK(BM_LayoutAndPaint)->Unit(benchmark::kMillisecond);

// Steps from the first to the last move; the time is reported per step.
void BM_StepThroughTheGame(benchmark::State& state) {
    auto view = ShownView(state);
    TNotation& notation = view->Notation();
    const int moves = notation.MainLineCount();
    for (auto _ : state) {
        state.PauseTiming();
        notation.FirstMove();
        QApplication::processEvents();
        state.ResumeTiming();
        while (notation.NextMove()) view->PaintBox()->repaint(view->HighlightRect());
    }
    state.counters["moves"] = moves;
    state.counters["per_step"] =
        benchmark::Counter(moves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepThroughTheGame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
