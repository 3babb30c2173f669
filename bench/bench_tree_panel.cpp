// The main window from a move on the board to the opening tree shown for the new position,
// on the file named by VELTRANO_POSITIONS_FILE (bench/positions_large.sh makes it): a drag
// of 1.e4 on the board, and a step forward with the arrow key through the first twenty
// plies of a game; each time the tree's rows are asked of the index, put in the panel and
// the window painted. The index is taken from the cache in XDG_CACHE_HOME when there is
// one, else built once before the timing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

#include <cstdlib>

#include "app/board_panel/board_panel.h"
#include "app/files/game_file_opener.h"
#include "app/positions/position_index_session.h"
#include "app/positions/tree_panel.h"
#include "app/window/main_form.h"
#include "bench/offscreen_benchmark_main.h"
#include "board/brett.h"
#include "notation/gui/notation_view.h"
#include "rules/squares.h"
#include "store/gui/rejilla.h"

namespace {

QString PositionsFile() { return QString::fromLocal8Bit(qgetenv("VELTRANO_POSITIONS_FILE")); }

// The window on the file with its position index ready and the tree panel in front; null
// (with the reason set on state) when that cannot be had.
std::unique_ptr<TMainForm> WindowWithTree(benchmark::State& state) {
    if (PositionsFile().isEmpty()) {
        state.SkipWithError("VELTRANO_POSITIONS_FILE is not set");
        return nullptr;
    }
    auto window = std::make_unique<TMainForm>(QStringList{PositionsFile()});
    window->setWindowState(Qt::WindowNoState);
    window->resize(1280, 800);
    window->show();
    const auto ready = [&] { return !window->GameFiles().Busy() && window->PositionIndex->Index() != nullptr; };
    if (!QTest::qWaitFor(ready, 30 * 60 * 1000)) {
        state.SkipWithError("the position index was not ready");
        return nullptr;
    }
    window->TreePanel->show();
    window->TreePanel->raise();
    QApplication::processEvents();
    return window;
}

void Send(TBrett& board, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), board.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&board, &event);
}

// A drag with the left button, as the user plays a move.
void DragOnBoard(TBrett& board, const char* from, const char* to) {
    const QPoint start = board.SquareRect(SquareToIndex64(std::uint8_t(SquareFromName(from)))).center();
    const QPoint end = board.SquareRect(SquareToIndex64(std::uint8_t(SquareFromName(to)))).center();
    Send(board, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Send(board, QEvent::MouseMove, (start + end) / 2, Qt::NoButton, Qt::LeftButton);
    Send(board, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    Send(board, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

// The games the tree's rows count together.
std::uint64_t TreeGames(TMainForm& window) {
    std::uint64_t games = 0;
    const TTreeModel& model = window.Tree->Model();
    for (int row = 0; row < model.rowCount(); ++row) games += model.Row(row)->Totals.games;
    return games;
}

// 1.e4 dragged on the board of a new game; a new game again between timings.
void BM_BoardMoveToTreeShown(benchmark::State& state) {
    const std::unique_ptr<TMainForm> window = WindowWithTree(state);
    if (!window) return;
    TNotation& notation = window->Notacion->Notation();
    TBrett& board = *window->BoardPanel->Tablero;
    board.Animation = 0;
    std::uint64_t startGames = 0, afterGames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->StartNewGame();
        window->repaint();
        startGames = TreeGames(*window);
        state.ResumeTiming();
        DragOnBoard(board, "e2", "e4");
        if (notation.CurrentNode == nullptr) {
            state.SkipWithError("the move was not played");
            break;
        }
        window->repaint();
        afterGames = TreeGames(*window);
    }
    state.counters["games_at_start"] = double(startGames);
    state.counters["games_after_e4"] = double(afterGames);
}

// The arrow key on the notation, one ply forward, through the first twenty plies of the
// file's first game that lasts that long.
void BM_StepToTreeShown(benchmark::State& state) {
    const std::unique_ptr<TMainForm> window = WindowWithTree(state);
    if (!window) return;
    TGameList& list = window->Rejilla->List();
    TNotation& notation = window->Notacion->Notation();
    for (std::int64_t row = 0; row < list.RowCount() && notation.MainLineLength() <= 20; ++row) {
        std::string text;
        std::int32_t gameID = -1;
        if (list.GetGame(list.EntryOfRow(row), gameID, text)) window->ShowGame(QByteArray::fromStdString(text), gameID);
    }
    if (notation.MainLineLength() <= 20) return state.SkipWithError("no game of twenty plies");
    std::uint64_t rows = 0;
    int ply = 20;
    for (auto _ : state) {
        if (ply == 20) {
            state.PauseTiming();
            notation.FirstMove();
            ply = 0;
            state.ResumeTiming();
        }
        QTest::keyClick(window->Notacion, Qt::Key_Right);
        ++ply;
        window->repaint();
        rows += std::uint64_t(window->Tree->Model().rowCount());
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_BoardMoveToTreeShown)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StepToTreeShown)->Unit(benchmark::kMillisecond)->Iterations(60);

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
