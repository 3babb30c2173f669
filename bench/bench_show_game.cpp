// The main window from a double click on a game of the list to the game shown: read from
// the file, parsed, laid out, its opening looked up, the board set and the window painted.
// The game is the longest of the shared data (an engine game with a comment on every move).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "bench/longest_shared_game.h"
#include "bench/offscreen_benchmark_main.h"
#include "store/gui/rejilla.h"

namespace {

void BM_DoubleClickToGameShown(benchmark::State& state) {
    const std::string game = LongestSharedGame(VELTRANO_SHARED_DATA);
    if (game.empty()) {
        state.SkipWithError("no shared game data");
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.pgn"));
    {
        // Two copies, so that every click loads a game other than the shown one.
        std::ofstream file(QFile::encodeName(path).toStdString(), std::ios::binary);
        file << game << "\n" << game << "\n";
    }
    TMainForm window({path});
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitFor([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 2; })) {
        state.SkipWithError("the file did not open");
        return;
    }
    QTreeView* view = window.Rejilla->View();
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        row = 1 - row;
        window.Tabs->setCurrentWidget(window.Rejilla);
        QApplication::processEvents();
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        state.ResumeTiming();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        if (!QTest::qWaitFor([&] { return window.Game().CurrentGameId == row; }, 10000)) {
            state.SkipWithError("the game was not shown");
            break;
        }
        window.repaint();
    }
    state.counters["game_bytes"] = double(game.size());
}
BENCHMARK(BM_DoubleClickToGameShown)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
