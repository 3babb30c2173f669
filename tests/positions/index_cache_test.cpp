// The cached index: reused for the unchanged file, refused when stale, damaged or made from
// another file, never read outside its bytes, and never half written by a killed build.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "cli_runner.h"
#include "index_test_support.h"
#include "positions/cache/indexed_file.h"
#include "positions/build/position_text.h"

namespace {

using namespace positions;
using namespace positions_test;

const std::string SampleFile = std::string(VELTRANO_FIXTURES) + "/../../data/sample.pgn";

TPositionKey StartKey() {
    const auto start = std::get<TBoardPosition>(PositionFromText("", ""));
    return PositionKey(start.board, start.state);
}

TIndexFill FillFrom(const std::string& file) {
    return [file](TPositionIndexBuilder& builder) {
        for (const std::string& text : GameTexts(file)) builder.AddGame(text);
        return true;
    };
}

// Six of the sample's seven games start from the standard position.
constexpr std::uint32_t SampleGamesFromStart = 6;

std::uint32_t GamesFromStart(const TIndexedFile& indexed) {
    std::uint32_t games = 0;
    for (const TTreeRow& row : indexed.Index().Tree(StartKey())) games += row.totals.games;
    return games;
}

class IndexCache : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CACHE_HOME", dir.Path("cache").c_str(), 1);
        file = dir.Write("games.pgn", ReadWholeFile(SampleFile));
    }
    void TearDown() override { unsetenv("XDG_CACHE_HOME"); }

    TempDir dir;
    std::string file;
};

TEST_F(IndexCache, WrittenOnceAndReusedForTheUnchangedFile) {
    EXPECT_EQ(TIndexedFile::FromCache(file, TCacheCheck::Full), nullptr);
    const auto built = TIndexedFile::Open(file, TCacheCheck::Full, FillFrom(file));
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->CacheWritten());
    const auto again = TIndexedFile::Open(file, TCacheCheck::HeaderOnly, [](TPositionIndexBuilder&) {
        ADD_FAILURE() << "the cache should have served";
        return false;
    });
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GamesFromStart(*again), SampleGamesFromStart);
}

TEST_F(IndexCache, AStaleCacheIsRebuiltWithTheFilesNewGames) {
    ASSERT_NE(TIndexedFile::Open(file, TCacheCheck::Full, FillFrom(file)), nullptr);
    std::ofstream(file, std::ios::app) << "\n[Event \"added\"]\n[Result \"1-0\"]\n\n1. d4 d5 1-0\n";
    EXPECT_EQ(TIndexedFile::FromCache(file, TCacheCheck::HeaderOnly), nullptr);
    const auto rebuilt = TIndexedFile::Open(file, TCacheCheck::HeaderOnly, FillFrom(file));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(GamesFromStart(*rebuilt), SampleGamesFromStart + 1);
}

TEST_F(IndexCache, TheCacheOfAnotherFileIsRefused) {
    const std::string other = dir.Write("other.pgn", "[Event \"other\"]\n[Result \"*\"]\n\n1. c4 *\n");
    ASSERT_NE(TIndexedFile::Open(file, TCacheCheck::Full, FillFrom(file)), nullptr);
    std::filesystem::copy_file(IndexCachePath(file), IndexCachePath(other), std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(TIndexedFile::FromCache(other, TCacheCheck::HeaderOnly), nullptr);
    const auto own = TIndexedFile::Open(other, TCacheCheck::HeaderOnly, FillFrom(other));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(GamesFromStart(*own), 1u);
}

TEST_F(IndexCache, ADamagedCacheIsRefusedOrReadWithinItsBytes) {
    ASSERT_NE(TIndexedFile::Open(file, TCacheCheck::Full, FillFrom(file)), nullptr);
    const std::filesystem::path cache = IndexCachePath(file);
    const std::string good = ReadWholeFile(cache.string());
    struct TDamage {
        const char* what;
        std::function<void(std::string&)> apply;
        bool refusedWithHeaderOnly;
    };
    const TDamage damages[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }, true},
        {"header byte", [](std::string& b) { b[10] = char(b[10] ^ 0x5A); }, true},
        {"payload byte before the index's own header",
         [](std::string& b) {
             const std::size_t at = b.size() - sizeof(TIndexHeader) - 3;
             b[at] = char(b[at] ^ 0x5A);
         },
         false},
        {"one byte longer", [](std::string& b) { b.push_back('x'); }, true},
    };
    for (const TDamage& damage : damages) {
        std::string bytes = good;
        damage.apply(bytes);
        std::ofstream(cache, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(TIndexedFile::FromCache(file, TCacheCheck::Full), nullptr) << damage.what;
        const auto partly = TIndexedFile::FromCache(file, TCacheCheck::HeaderOnly);
        EXPECT_EQ(partly == nullptr, damage.refusedWithHeaderOnly) << damage.what;
        if (partly) GamesFromStart(*partly);  // must stay inside the mapping
        const auto rebuilt = TIndexedFile::Open(file, TCacheCheck::Full, FillFrom(file));
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(GamesFromStart(*rebuilt), SampleGamesFromStart) << damage.what;
    }
}

// Bytes changed anywhere, as a hostile cache could hold them with a fitting checksum: the
// questions answer from inside the bytes, with no more games than the index holds.
TEST(IndexBytes, HostileBytesAreReadWithinBounds) {
    const std::vector<std::byte> good = IndexBytes(GameTexts(SampleFile));
    const TPlainCount plain = CountByReplay(GameTexts(SampleFile));
    std::mt19937 random(38);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::byte> bytes = good;
        const int changes = 1 + int(random() % 8);
        for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = std::byte(random());
        if (round % 10 == 0) bytes.resize(random() % bytes.size());
        const auto index = TPositionIndex::Over(bytes);
        if (!index) continue;
        for (std::size_t k = 0; k < plain.keysInOrder.size(); k += 7) {
            const auto games = index->Games(plain.keysInOrder[k]);
            EXPECT_LE(games.size(), index->GameCount());
            for (const TTreeRow& row : index->Tree(plain.keysInOrder[k])) DecodeMove(row.move);
        }
    }
}

// A build killed at any moment leaves the old cache or none, and the next run answers as a
// fresh build does.
TEST_F(IndexCache, AKilledBuildLeavesNoHalfCache) {
    std::string many;
    const std::string sample = ReadWholeFile(SampleFile);
    for (int i = 0; i < 1500; ++i) many += sample + "\n";
    const std::string big = dir.Write("many.pgn", many);
    const auto reference = TIndexedFile::Build(big, FillFrom(big));
    ASSERT_NE(reference, nullptr);
    const std::vector<TTreeRow> expected = reference->Index().Tree(StartKey());
    // Small runs, so that a kill may come while runs are written or merged.
    setenv("VELTRANO_INDEX_RUN_POSTINGS", "20000", 1);
    for (const int delayMs : {5, 20, 60, 120, 250}) {
        std::filesystem::remove(IndexCachePath(big));
        const pid_t child = Start({CliProgram().string(), "tree", big});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        Wait(child);
        // Only the cache writer's own temporary file may be left, which is never read as a cache.
        for (const auto& entry : std::filesystem::directory_iterator(IndexCachePath(big).parent_path()))
            EXPECT_TRUE(entry.path() == IndexCachePath(big) || entry.path().string().find(".part-") != std::string::npos)
                << entry.path();
        if (const auto left = TIndexedFile::FromCache(big, TCacheCheck::Full)) {
            const auto rows = left->Index().Tree(StartKey());
            ASSERT_EQ(rows.size(), expected.size()) << delayMs;
            for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].totals.games, expected[i].totals.games);
        }
        const CliResult run = RunCli(dir, {"tree", big});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("e4\t" + std::to_string(expected[0].totals.games) + "\t"), std::string::npos) << run.out;
    }
    unsetenv("VELTRANO_INDEX_RUN_POSTINGS");
}

// A disk that fills while the runs are written: the build fails with the system's reason and
// leaves neither a cache nor a run; the next build with room succeeds.
TEST_F(IndexCache, AFullDiskWhileWritingRunsFailsCleanly) {
    std::string many;
    const std::string sample = ReadWholeFile(SampleFile);
    for (int i = 0; i < 200; ++i) many += sample + "\n";
    const std::string big = dir.Write("many.pgn", many);
    setenv("VELTRANO_INDEX_RUN_POSTINGS", "2000", 1);
    const CliResult full = RunCli(dir, {"tree", big}, {.fileSize = 64 * 1024});
    EXPECT_NE(full.exitCode, 0);
    EXPECT_NE(full.err.find(std::strerror(EFBIG)), std::string::npos) << full.err;
    EXPECT_TRUE(std::filesystem::is_empty(IndexCachePath(big).parent_path()));
    const CliResult roomy = RunCli(dir, {"tree", big});
    unsetenv("VELTRANO_INDEX_RUN_POSTINGS");
    EXPECT_EQ(roomy.exitCode, 0) << roomy.err;
    EXPECT_NE(roomy.out.find("e4\t" + std::to_string(200 * 4) + "\t"), std::string::npos) << roomy.out;
    EXPECT_NE(TIndexedFile::FromCache(big, TCacheCheck::Full), nullptr);
}

// A file that fits one run never touches the spill folder; one that needs several fails with
// the system's reason when the folder cannot take them.
TEST(IndexRuns, OneRunStaysInMemoryAndAFolderThatCannotTakeRunsIsReported) {
    const std::vector<std::string> texts = GameTexts(SampleFile);
    const std::vector<std::byte> inMemory = IndexBytes(texts);
    const struct {
        std::uint64_t runPostings;
        bool fails;
    } cases[] = {{1'000'000, false}, {10, true}};
    for (const auto& c : cases) {
        TPositionIndexBuilder builder;
        builder.SpillTo("/nonexistent/veltrano-runs", c.runPostings);
        for (const std::string& text : texts) builder.AddGame(text);
        const std::vector<std::byte> bytes = builder.Finish();
        EXPECT_EQ(builder.Error().empty(), !c.fails) << c.runPostings;
        if (c.fails) EXPECT_EQ(builder.Error(), std::strerror(ENOENT));
        else EXPECT_TRUE(bytes == inMemory);
    }
}

// Where nameless files cannot be made, a run's name lives only while its builder does; a
// name whose process is gone is removed by the next build, one whose process lives is not.
TEST_F(IndexCache, StaleNamedRunsOfDeadBuildsAreRemoved) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    Wait(gone);
    const std::filesystem::path folder = IndexCachePath(file).parent_path();
    const std::filesystem::path dead = folder / (".spill-" + std::to_string(gone) + "-abcdef");
    const std::filesystem::path live = folder / (".spill-" + std::to_string(getpid()) + "-abcdef");
    std::ofstream(dead) << "run";
    std::ofstream(live) << "run";
    ASSERT_NE(TIndexedFile::Build(file, FillFrom(file)), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
}

}  // namespace
