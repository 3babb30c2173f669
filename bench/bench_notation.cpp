// Reading and writing games in memory: LoadGame with and without the layout the view
// needs, and GetPGN, over the games of the shared corpus sample (file access left out).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "notation/game/notation.h"

namespace {

// The games of every PGN file of the corpus sample, cut at "[Event " lines.
const std::vector<std::string>& corpusGames() {
    // Built once and shared by all three benchmarks. getline drops the "\n" and the code adds it
    // back, so a "\r" before it stays in the text.
    static const std::vector<std::string> games = [] {
        std::vector<std::string> result;
        const std::filesystem::path folder = std::filesystem::path(VELTRANO_SHARED_DATA) / "corpus-sample";
        // Without the folder the list is empty and each benchmark skips.
        if (!std::filesystem::is_directory(folder)) return result;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".pgn") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string line;
            while (std::getline(in, line)) {
                // This is a prefix test. A game starts at each "[Event " line, and also at the
                // first line of all if that is not one. For example, the lines "[Event \"A\"]",
                // "1. e4 1-0", "[Event \"B\"]" give two games. Lines of a later file that come
                // before its first Event line join the previous game.
                if (line.rfind("[Event ", 0) == 0 || result.empty()) result.emplace_back();
                result.back() += line + "\n";
            }
        }
        return result;
    }();
    return games;
}

void loadGames(benchmark::State& state, bool layout) {
    const std::vector<std::string>& games = corpusGames();
    if (games.empty()) {
        state.SkipWithError("no corpus sample in the shared data");
        return;
    }
    // One notation is reused for every game, and only LayoutOnLoad differs between the two
    // benchmarks.
    TNotation notation;
    notation.LayoutOnLoad = layout;
    std::int64_t bytes = 0;
    for (auto _ : state)
        for (const std::string& game : games) {
            benchmark::DoNotOptimize(notation.LoadGame(game));
            // Bytes add up over all iterations, so SetBytesProcessed reports total throughput.
            bytes += static_cast<std::int64_t>(game.size());
        }
    state.SetBytesProcessed(bytes);
    state.counters["games"] = static_cast<double>(games.size());
}

void BM_LoadGame(benchmark::State& state) { loadGames(state, false); }
void BM_LoadGameWithLayout(benchmark::State& state) { loadGames(state, true); }

void BM_GetPGN(benchmark::State& state) {
    const std::vector<std::string>& games = corpusGames();
    if (games.empty()) {
        state.SkipWithError("no corpus sample in the shared data");
        return;
    }
    std::vector<std::unique_ptr<TNotation>> notations;
    // Only every 50th game is loaded, here and before timing starts; 120 games would give three
    // notations, at 0, 50 and 100. The timed loop only writes PGN.
    for (std::size_t i = 0; i < games.size(); i += 50) {
        notations.push_back(std::make_unique<TNotation>());
        notations.back()->LoadGame(games[i]);
    }
    std::int64_t bytes = 0;
    for (auto _ : state)
        for (const auto& notation : notations) {
            const std::string pgn = notation->GetPGN();
            bytes += static_cast<std::int64_t>(pgn.size());
            benchmark::DoNotOptimize(pgn.data());
        }
    state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGameWithLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetPGN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
