// The game list on a generated file of one million games: opening (the index scan),
// drawing the first screen (headers of 40 rows), sorting by White and by WhiteElo and
// deleting a game near the start (backup and full tail move), each beside reading the
// whole file once. The file goes to $TMPDIR (or VELTRANO_BENCH_FILE) and is removed at exit
// unless VELTRANO_BENCH_KEEP is set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "store/files/binary_file.h"
#include "store/list/game_list.h"

namespace {

// A million games of about 450 bytes each, so the file is roughly 450 MB and no cache of a smaller
// file hides the cost of the scan.
constexpr int GameCount = 1000000;
constexpr int ScreenRows = 40;

std::string GenerateFile() {
    const char* chosen = std::getenv("VELTRANO_BENCH_FILE");
    // VELTRANO_BENCH_FILE, when set, names the file; otherwise it goes into the system's temporary
    // folder. The stream truncates, so an older file by that name is replaced.
    const std::string fileName = chosen ? chosen : (std::filesystem::temp_directory_path() / "veltrano-bench-games.pgn").string();
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    // A fixed seed gives the same tag values on every run, so figures from separate runs compare.
    std::mt19937 random(7);
    std::string game;
    for (int n = 0; n < GameCount; ++n) {
        // Every game has the same ten tags and moves. Only the numbers vary: Event 0–499, Site
        // 0–299, year 1950–2019, players 0–59999 and Elo 1000–2799, so sorting by White or
        // WhiteElo has real work to do.
        game = "[Event \"Open " + std::to_string(random() % 500) + "\"]\r\n[Site \"City " + std::to_string(random() % 300) +
               "\"]\r\n[Date \"" + std::to_string(1950 + random() % 70) + ".01.01\"]\r\n[Round \"1\"]\r\n[White \"Player " +
               std::to_string(random() % 60000) + "\"]\r\n[Black \"Player " + std::to_string(random() % 60000) +
               "\"]\r\n[Result \"1-0\"]\r\n[WhiteElo \"" + std::to_string(1000 + random() % 1800) + "\"]\r\n[BlackElo \"" +
               std::to_string(1000 + random() % 1800) + "\"]\r\n[ECO \"D37\"]\r\n\r\n"
               "1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Nf3 Be7 5. Bf4 O-O 6. e3 c5 7. dxc5 Bxc5 8. Qc2 Nc6\r\n"
               "9. a3 Qa5 10. Rd1 Re8 11. Nd2 e5 12. Bg5 Nd4 13. Qb1 Bf5 14. Bd3 e4 1-0\r\n\r\n";
        out << game;
    }
    return fileName;
}

const std::string& BenchFile() {
    // The file is generated once, on the first call. The exit handler can call BenchFile again
    // because by then the static is already set. If VELTRANO_BENCH_KEEP is set to any value, the
    // file stays.
    static const std::string fileName = [] {
        std::string name = GenerateFile();
        if (!std::getenv("VELTRANO_BENCH_KEEP")) std::atexit([] { std::remove(BenchFile().c_str()); });
        return name;
    }();
    return fileName;
}

TGameList& OpenedList() {
    // One list, opened once and shared by the drawing, sorting and deleting benchmarks. Deletion
    // is registered last, so the others see the file as it was generated.
    static std::unique_ptr<TGameList> list = [] {
        auto opened = std::make_unique<TGameList>();
        opened->OpenFile(BenchFile());
        return opened;
    }();
    return *list;
}

// This is the baseline: the plain cost of reading every byte in 1 MiB blocks. The inner loop stops
// when ReadAt returns zero or less.
void BM_ReadWholeFile(benchmark::State& state) {
    TBinaryFile file;
    file.Open(BenchFile(), TBinaryFile::Mode::ReadOnly);
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        std::int64_t at = 0;
        for (std::int64_t got; (got = file.ReadAt(at, block.data(), std::int64_t(block.size()))) > 0;) at += got;
        benchmark::DoNotOptimize(at);
    }
    // Bytes processed are iterations times file size, which gives the read rate to compare the
    // opening against.
    state.SetBytesProcessed(state.iterations() * file.Size());
}

void BM_OpenInList(benchmark::State& state) {
    for (auto _ : state) {
        // A new list is built on each iteration, so the whole index scan is timed. The games
        // counter comes from the shared list instead.
        TGameList list;
        list.OpenFile(BenchFile());
        benchmark::DoNotOptimize(list.RowCount());
    }
    state.counters["games"] = double(OpenedList().GameTotal());
}

void BM_DrawFirstScreen(benchmark::State& state) {
    TGameList& list = OpenedList();
    for (auto _ : state) {
        // Closing and reopening happen with the clock paused, so only the 40 header loads are
        // timed, and they start with no headers held.
        state.PauseTiming();
        list.OpenFile("");  // a fresh open: nothing of the file is held in memory
        list.OpenFile(BenchFile());
        state.ResumeTiming();
        // Rows are mapped to entries first, so this works in whatever order the list is sorted.
        for (std::int64_t row = 0; row < ScreenRows; ++row) list.LoadRowHeader(list.EntryOfRow(row));
        benchmark::DoNotOptimize(list.Header().White);
    }
}

void SortBench(benchmark::State& state, TSortKey key) {
    TGameList& list = OpenedList();
    for (auto _ : state) {
        state.PauseTiming();
        // The list is returned to file order with the clock paused, so every timed sort starts
        // from the same order.
        list.SortBy(TSortKey::FileOrder);
        state.ResumeTiming();
        list.SortBy(key);
    }
    // File order is restored after the runs, so later benchmarks do not start from a sorted list.
    list.SortBy(TSortKey::FileOrder);
}

void BM_SortByWhite(benchmark::State& state) { SortBench(state, TSortKey::White); }
void BM_SortByWhiteElo(benchmark::State& state) { SortBench(state, TSortKey::WhiteElo); }

void BM_DeleteNearStart(benchmark::State& state) {
    TGameList& list = OpenedList();
    for (auto _ : state) {
        // The game at 1 is deleted on each of the two iterations, so the second run works on a
        // file that is already one game shorter.
        if (!list.DeleteGame(1)) state.SkipWithError(list.LastError().c_str());
    }
}

BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenInList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByWhite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByWhiteElo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeleteNearStart)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The custom main generates the file after the flags are parsed and before any benchmark runs,
    // so the generation time falls outside every timing.
    BenchFile();  // generated before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
