// The header index on the file named by VELTRANO_FIND_FILE (bench/find_large.sh makes it
// from the shared games): building it while the list scans the file, writing it to the
// cache and reading it back (as the next opening and veltrano-cli find do), then searches
// from it in memory, as the window runs them. Counters: games, games found, the index's
// bytes a game and its name tables' bytes, the cache's bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "store/cache/file_identity.h"
#include "store/find/header_index.h"
#include "store/find/header_index_cache.h"
#include "store/list/game_list.h"

namespace {

std::string FindFile() {
    const char* file = std::getenv("VELTRANO_FIND_FILE");
    return file ? file : "";
}

// The list's opening scan with every game handed to the index as it is read.
std::unique_ptr<THeaderIndex> BuildIndex() {
    auto index = std::make_unique<THeaderIndex>();
    TGameList list;
    list.SetReadingOnly(true);
    list.SetOnGameScanned([&](std::int64_t, std::string_view text) {
        index->Reserve(list.Index().Entries().capacity());
        index->AddGame(text);
    });
    list.OpenFile(FindFile());
    index->ShrinkToFit();  // as the window keeps it
    return index;
}

const THeaderIndex& SharedIndex() {
    static const std::unique_ptr<THeaderIndex> index = BuildIndex();
    return *index;
}

void BM_OpenWithHeaderIndex(benchmark::State& state) {
    if (FindFile().empty()) state.SkipWithError("VELTRANO_FIND_FILE is not set");
    std::size_t games = 0;
    for (auto _ : state) games = BuildIndex()->Size();
    state.counters["games"] = double(games);
}

// The cache goes where XDG_CACHE_HOME says (find_large.sh gives a scratch folder).
void BM_WriteCache(benchmark::State& state) {
    if (FindFile().empty()) state.SkipWithError("VELTRANO_FIND_FILE is not set");
    const THeaderIndex& index = SharedIndex();
    const auto identity = IdentityOf(FindFile());
    if (!identity) state.SkipWithError("the file cannot be reached");
    for (auto _ : state)
        if (!SaveCachedHeaders(FindFile(), *identity, index, {})) state.SkipWithError("the cache cannot be written");
    state.counters["games"] = double(index.Size());
}

void BM_ReadCache(benchmark::State& state) {
    if (FindFile().empty()) state.SkipWithError("VELTRANO_FIND_FILE is not set");
    const auto identity = IdentityOf(FindFile());
    if (!identity || !SaveCachedHeaders(FindFile(), *identity, SharedIndex(), {})) state.SkipWithError("no cache");
    std::size_t games = 0;
    for (auto _ : state) {
        const auto cached = LoadCachedHeaders(FindFile(), *identity, false);
        games = cached ? cached->index->Size() : 0;
    }
    state.counters["games"] = double(games);
}

void Search(benchmark::State& state, const TFindCriteria& criteria) {
    if (FindFile().empty()) state.SkipWithError("VELTRANO_FIND_FILE is not set");
    const THeaderIndex& index = SharedIndex();
    std::size_t found = 0;
    for (auto _ : state) found = index.Search(criteria).size();
    state.counters["games"] = double(index.Size());
    state.counters["found"] = double(found);
    state.counters["bytes/game"] = double(index.RecordBytes()) / double(index.Size() ? index.Size() : 1);
    state.counters["names MiB"] = double(index.NameTableBytes()) / double(1 << 20);
}

void BM_SearchPlayer(benchmark::State& state) {
    TFindCriteria criteria;
    criteria.Player = "kasparov";
    Search(state, criteria);
}

void BM_SearchPlayerWithoutAccents(benchmark::State& state) {
    TFindCriteria criteria;
    criteria.Player = "kasparov";
    criteria.IgnoreAccents = true;
    Search(state, criteria);
}

void BM_SearchEcoAndElo(benchmark::State& state) {
    TFindCriteria criteria;
    criteria.EcoFrom = 190;  // B90
    criteria.EcoTo = 199;
    criteria.AverageElo.min = 2600;
    Search(state, criteria);
}

BENCHMARK(BM_OpenWithHeaderIndex)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchPlayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPlayerWithoutAccents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEcoAndElo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
