// The board's painting: a whole board, the squares one move changes (with and without the
// move marked), and drawing a piece set afresh at a new size.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/offscreen_benchmark_main.h"
#include "board/brett.h"
#include "rules/position.h"

namespace {

TZug StartZug() {
    TZug zug;
    zug.CastlingRights = CastleAll;
    return zug;
}

void BM_PaintWholeBoard(benchmark::State& state) {
    TBrett board;
    board.SetGroesse(int(state.range(0)));
    board.SetFiguren(TFigurenset::WinboardF80);
    for (auto _ : state) board.Redraw(true);
    state.SetLabel(std::to_string(state.range(0)) + " px squares");
}
BENCHMARK(BM_PaintWholeBoard)->Arg(37)->Arg(80)->Arg(120)->Unit(benchmark::kMicrosecond);

// Alternates between two positions one move apart: only the two changed squares repaint.
// Marked, as the window shows a move, the move's squares are tinted, and on the way back
// the tint leaves them again.
void AlternateOneMove(benchmark::State& state, bool marked) {
    TBrett board;
    board.SetGroesse(int(state.range(0)));
    board.SetFiguren(TFigurenset::WinboardF80);
    const TZug zug = StartZug();
    TSchachbrett after = StartBoard;
    after[35] = Empty;
    after[55] = Pawn;
    const TLastMove move = marked ? TLastMove{35, 55} : TLastMove{};
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        board.SetPosition(moved ? after : StartBoard, zug, moved ? move : TLastMove{});
    }
}

void BM_RedrawAfterOneMove(benchmark::State& state) { AlternateOneMove(state, false); }
BENCHMARK(BM_RedrawAfterOneMove)->Arg(37)->Arg(80)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_RedrawAfterOneMoveMarked(benchmark::State& state) { AlternateOneMove(state, true); }
BENCHMARK(BM_RedrawAfterOneMoveMarked)->Arg(37)->Arg(80)->Arg(120)->Unit(benchmark::kMicrosecond);

// A new square size draws the twelve pieces from their vector drawings.
void BM_PiecesAtANewSize(benchmark::State& state) {
    for (auto _ : state) {
        TPieceSet pieces;
        pieces.SetBuiltIn(TFigurenset::WinboardF80);
        for (int cell = 1; cell <= 12; ++cell) benchmark::DoNotOptimize(pieces.Piece(cell, 80));
    }
}
BENCHMARK(BM_PiecesAtANewSize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
