// The position index on the file named by VELTRANO_POSITIONS_FILE (bench/positions_large.sh
// makes it from the shared games): its build from games already read, and tree queries
// for the start (the largest answer), after 1.e4, after 1.d4 Nf6 2.c4 e6 3.Nf3 and after
// ten moves of the file's first long game, from the index mapped out of its cache as the
// window and the command line use it. Counters: positions, rows, bytes a position.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "positions/build/main_line_replay.h"
#include "positions/build/position_text.h"
#include "positions/cache/indexed_file.h"
#include "store/list/game_list.h"

namespace {

std::string PositionsFile() {
    const char* file = std::getenv("VELTRANO_POSITIONS_FILE");
    return file ? file : "";
}

const std::vector<std::string>& GameTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        TGameList list;
        list.SetReadingOnly(true);
        list.SetOnGameScanned([&](std::int64_t, std::string_view text) { all.emplace_back(text); });
        list.OpenFile(PositionsFile());
        return all;
    }();
    return texts;
}

void BM_BuildFromReadGames(benchmark::State& state) {
    if (PositionsFile().empty()) return state.SkipWithError("VELTRANO_POSITIONS_FILE is not set");
    std::size_t bytes = 0;
    std::uint64_t postings = 0;
    for (auto _ : state) {
        positions::TPositionIndexBuilder builder;
        for (const std::string& text : GameTexts()) builder.AddGame(text);
        const std::vector<std::byte> index = builder.Finish();
        bytes = index.size();
        postings = positions::TPositionIndex::Over(index)->PostingCount();
    }
    state.counters["games"] = double(GameTexts().size());
    state.counters["positions"] = double(postings);
    state.counters["bytes_per_position"] = double(bytes) / double(postings);
}

// The reading the build cannot do without, as `check` does it, for the build's figure to
// compare with: every game read, and then its main line replayed with the keys.
void BM_ReadGames(benchmark::State& state) {
    if (PositionsFile().empty()) return state.SkipWithError("VELTRANO_POSITIONS_FILE is not set");
    TNotation game;
    game.LayoutOnLoad = false;
    game.OnlyTags = {"[FEN "};
    for (auto _ : state)
        for (const std::string& text : GameTexts()) game.LoadGame(text);
}

void BM_ReadGamesAndReplayKeys(benchmark::State& state) {
    if (PositionsFile().empty()) return state.SkipWithError("VELTRANO_POSITIONS_FILE is not set");
    TNotation game;
    game.LayoutOnLoad = false;
    game.OnlyTags = positions::ReplayTags();
    positions::TPositionKey all = 0;
    for (auto _ : state)
        for (const std::string& text : GameTexts()) {
            game.LoadGame(text);
            positions::ReplayMainLine(game, [&](std::uint16_t, const TSchachbrett&, const TZug&, positions::TMoveCode move,
                                                positions::TPositionKey key) { all ^= key + move; });
        }
    benchmark::DoNotOptimize(all);
}

const positions::TIndexedFile& Cached() {
    static const std::unique_ptr<positions::TIndexedFile> indexed = positions::TIndexedFile::Open(
        PositionsFile(), TCacheCheck::HeaderOnly, [](positions::TPositionIndexBuilder& builder) {
            for (const std::string& text : GameTexts()) builder.AddGame(text);
            return true;
        });
    return *indexed;
}

positions::TPositionKey KeyAfter(const std::string& moves) {
    const auto position = std::get<positions::TBoardPosition>(positions::PositionFromText("", moves));
    return positions::PositionKey(position.board, position.state);
}

// Twenty plies into the first game of the file that lasts that long.
positions::TPositionKey KeyAfterTenMoves() {
    TNotation game;
    game.LayoutOnLoad = false;
    for (const std::string& text : GameTexts()) {
        game.LoadGame(text);
        if (game.MainLineLength() <= 20 || game.FischerInfo.Active || !game.Header.FEN.empty()) continue;
        positions::TPositionKey found = 0;
        positions::ReplayMainLine(game, [&](std::uint16_t ply, const TSchachbrett&, const TZug&, positions::TMoveCode,
                                            positions::TPositionKey key) { if (ply == 20) found = key; });
        return found;
    }
    return 0;
}

void Query(benchmark::State& state, positions::TPositionKey key) {
    if (PositionsFile().empty()) return state.SkipWithError("VELTRANO_POSITIONS_FILE is not set");
    const positions::TPositionIndex& index = Cached().Index();
    std::size_t rows = 0;
    std::uint64_t games = 0;
    for (auto _ : state) {
        const auto tree = index.Tree(key);
        rows = tree.size();
        games = 0;
        for (const auto& row : tree) games += row.totals.games;
        benchmark::DoNotOptimize(games);
    }
    state.counters["rows"] = double(rows);
    state.counters["games"] = double(games);
}

void BM_TreeStart(benchmark::State& state) { Query(state, KeyAfter("")); }
void BM_TreeAfterE4(benchmark::State& state) { Query(state, KeyAfter("e4")); }
void BM_TreeAfterQueensGambitDeclined(benchmark::State& state) { Query(state, KeyAfter("d4 Nf6 c4 e6 Nf3")); }
void BM_TreeAfterTenMoves(benchmark::State& state) { Query(state, KeyAfterTenMoves()); }

void BM_GamesReachingAfterE4(benchmark::State& state) {
    if (PositionsFile().empty()) return state.SkipWithError("VELTRANO_POSITIONS_FILE is not set");
    const positions::TPositionIndex& index = Cached().Index();
    const positions::TPositionKey key = KeyAfter("e4");
    std::size_t games = 0;
    for (auto _ : state) games = index.Games(key).size();
    state.counters["games"] = double(games);
}

}  // namespace

BENCHMARK(BM_ReadGames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadGamesAndReplayKeys)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildFromReadGames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeAfterE4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeAfterQueensGambitDeclined)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeAfterTenMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GamesReachingAfterE4)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
