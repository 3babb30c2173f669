// The main window from a double click on a game of the list to the game shown: read from
// the file, parsed, laid out, its opening looked up, the board set and the window painted,
// with the board at the square size given. The game is the longest of the shared data (an
// engine game with a comment on every move).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDockWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include "app/board_panel/board_panel.h"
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
    const int side = 8 * int(state.range(0)) + 32;
    window.BoardPanel->setFixedSize(side, side);
    window.setWindowState(Qt::WindowNoState);
    window.resize(side + 900, side + 400);
    window.show();
    if (!QTest::qWaitFor([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 2; })) {
        state.SkipWithError("the file did not open");
        return;
    }
    if (!QTest::qWaitFor([&] { return window.BoardPanel->Tablero->Groesse() == state.range(0); })) {
        state.SkipWithError("the board did not take the size");
        return;
    }
    QTreeView* view = window.Rejilla->View();
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        row = 1 - row;
        window.ListPanel->raise();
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
    state.SetLabel(std::to_string(state.range(0)) + " px squares");
}
BENCHMARK(BM_DoubleClickToGameShown)->Arg(80)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// A screen large enough for a board of 120-pixel squares beside its panels.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 2560, "height": 1440,)"
                   R"( "logicalDpi": 96, "logicalBpp": 32, "dpr": 1}]})") < 0)
        return 1;
    file.close();
    return RunOffscreenBenchmarks(argc, argv, "offscreen:configfile=" + QFile::encodeName(config));
}
