// Nodes per second of the built-in engine's search on a few middlegame positions, and
// of its move generator through perft.
#include <benchmark/benchmark.h>

#include "rules/fen.h"
#include "rules/position.h"
#include "search/engine_perft.h"
#include "search/minimax.h"

namespace {

struct Position {
    TSchachbrett board = EmptyBoard;
    TZug zug;
};

// The move number is parsed into a local and dropped; only the board and the side state are kept.
Position fromFen(const char* fen) {
    Position position;
    std::int16_t moveNumber = 1;
    FENToPosition(fen, position.board, position.zug, nullptr, moveNumber);
    return position;
}

// state.range(0) indexes this array, so the arguments below must stay between 0 and 3.
const char* const Middlegames[] = {
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 8",         // queen's gambit
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",  // symmetrical Italian
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",      // kiwipete
    "2rq1rk1/pp1bppbp/2np1np1/8/3NP3/1BN1BP2/PPPQ2PP/2KR3R b - - 0 11",          // dragon
};

void BM_SearchMiddlegame(benchmark::State& state) {
    const Position position = fromFen(Middlegames[state.range(0)]);
    const int depth = static_cast<int>(state.range(1));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        // A new engine on each iteration starts every search with nothing kept from the one
        // before.
        search::TMiniMax engine;
        engine.Search(position.board, position.zug, depth);
        nodes += engine.Nodes();
    }
    // The nodes are summed over iterations. kIsRate divides the sum by elapsed time to give nodes
    // per second, and kAvgIterations divides it by the iterations to give nodes per search.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}
// The product gives four runs, one per position, each at depth 5.
BENCHMARK(BM_SearchMiddlegame)
    ->ArgsProduct({{0, 1, 2, 3}, {5}})
    ->Unit(benchmark::kMillisecond);

void BM_EnginePerftKiwipete(benchmark::State& state) {
    // Index 2 is the kiwipete position.
    const Position position = fromFen(Middlegames[2]);
    std::uint64_t leaves = 0;
    for (auto _ : state) leaves += search::EnginePerft(position.board, position.zug, static_cast<int>(state.range(0)));
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
// Depth 3. Leaves add up over iterations and are reported as a rate per second.
BENCHMARK(BM_EnginePerftKiwipete)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
