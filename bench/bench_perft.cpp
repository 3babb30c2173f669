// Perft speed of the rule routines (per-piece generators, IsLegalMove, ApplyMove).
// These serve input and replay, not search; the figure shows their cost per move.
#include <benchmark/benchmark.h>

#include "rules/fen.h"
#include "rules/perft.h"
#include "rules/position.h"

namespace {

// The FEN is parsed once. Perft then starts from the same board on each iteration, and the node
// count reported is that of the last one.
void perftBenchmark(benchmark::State& state, const char* fen, int depth) {
    TSchachbrett board;
    TZug zug;
    std::int16_t moveNumber = 1;
    FENToPosition(fen, board, zug, nullptr, moveNumber);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = Perft(board, zug, nullptr, depth);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    // kIsIterationInvariantRate multiplies the nodes by the iterations and divides by the time,
    // giving nodes per second.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

// BENCHMARK_CAPTURE names each run after its label, such as perftBenchmark/initial_d4. The last
// argument is the perft depth.
BENCHMARK_CAPTURE(perftBenchmark, initial_d4, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(perftBenchmark, kiwipete_d3, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(perftBenchmark, position3_d5, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(perftBenchmark, position4_d4, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
