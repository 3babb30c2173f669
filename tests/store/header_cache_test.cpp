// The header index cache end to end through veltrano-cli find: the answer from the cache
// is the answer from a scan; a file changed since, a damaged cache or another file's
// cache is never used; a run killed while it writes the cache leaves none or a whole one.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "cli_runner.h"
#include "private_cache_home.h"
#include "game_list_test_support.h"
#include "store/cache/cache_folder.h"
#include "store/find/header_index_cache.h"

namespace {

const std::string Fixture = VELTRANO_FIXTURES "/find_headers_mixed_scripts.pgn";

// Every run of the test, and the program it starts, keeps its caches in its own folder.
class HeaderCache : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(CliProgram())) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
        cacheHome_.emplace(dir_.Path("cache"));
    }
    std::string Find(const std::string& file, std::vector<std::string> options) {
        options.insert(options.begin(), {"find", file});
        const CliResult result = RunCli(dir_, options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
    std::filesystem::path CacheOf(const std::string& file) { return CachePathFor(file, "headers"); }

    TempDir dir_;
    std::optional<PrivateCacheHome> cacheHome_;
};

const std::vector<std::vector<std::string>> Queries = {
    {"--player", "carlsen"},           {"--player", "dvořák", "--ignore-accents"},
    {"--eco", "B90..B99", "--pgn"},    {"--black", "öztürk", "--pgn"},
    {"--moves-min", "2", "--count"},   {"--annotator", "anand"},
};

TEST_F(HeaderCache, TheCachedAnswerIsTheScannedAnswer) {
    const std::string file = dir_.Write("games.pgn", ReadWholeFile(Fixture));
    for (const auto& query : Queries) {
        std::filesystem::remove(CacheOf(file));
        const std::string scanned = Find(file, query);
        ASSERT_TRUE(std::filesystem::exists(CacheOf(file))) << query[0];
        EXPECT_EQ(Find(file, query), scanned) << query[0];
    }
    EXPECT_NE(Find(file, {"--player", "carlsen"}), "");

    // Rows from the cache show a Result as the game writes it, however unusual.
    std::vector<std::string> games;
    for (const char* result : {"1/2", "", "½-½", "1-0", "0.5-0.5"})
        games.push_back("[Event \"Odd\"]\n[White \"W\"]\n[Date \"1999.01.02\"]\n[Result \"" + std::string(result) +
                        "\"]\n\n1. e4 *");
    games.push_back("[Event \"Odd\"]\n[White \"No result tag\"]\n\n1. e4 *");
    const std::string odd = dir_.Write("odd.pgn", PgnFile(games));
    const std::string scanned = Find(odd, {"--event", "odd"});
    ASSERT_TRUE(std::filesystem::exists(CacheOf(odd)));
    EXPECT_EQ(Find(odd, {"--event", "odd"}), scanned);
    EXPECT_NE(scanned.find("\t1999\t0.5-0.5\n"), std::string::npos) << scanned;
}

// A first search that asks nothing of the moves caches the index without them: a later
// search about the moves reads the file again (and caches what it read), one about the
// headers answers from either cache.
TEST_F(HeaderCache, ACacheMadeWithoutTheMovesIsNotUsedForASearchAboutThem) {
    const std::string file = dir_.Write("games.pgn", ReadWholeFile(Fixture));
    const auto identity = IdentityOf(file);
    ASSERT_TRUE(identity);
    const std::vector<std::string> aboutMoves = {"--moves-min", "2", "--count"};
    std::filesystem::remove(CacheOf(file));
    const std::string withMoves = Find(file, aboutMoves);
    std::filesystem::remove(CacheOf(file));
    ASSERT_EQ(Find(file, {"--player", "nobody at all"}), "");
    std::optional<TCachedHeaders> cached = LoadCachedHeaders(file, *identity, false);
    ASSERT_TRUE(cached);
    EXPECT_FALSE(cached->index->MovesKnown());
    EXPECT_EQ(Find(file, aboutMoves), withMoves);
    EXPECT_NE(withMoves, "0\n");
    cached = LoadCachedHeaders(file, *identity, false);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->index->MovesKnown());
    EXPECT_EQ(Find(file, {"--player", "carlsen", "--count"}), "3\n");
}

TEST_F(HeaderCache, AChangedFileADamagedCacheOrAnotherFilesCacheIsNotUsed) {
    const std::string file = dir_.Write("games.pgn", PgnFile({PgnGame("Anna"), PgnGame("Bert")}));
    const std::string other = dir_.Write("other.pgn", PgnFile({PgnGame("Anna"), PgnGame("Anna"), PgnGame("Anna")}));
    ASSERT_EQ(Find(file, {"--white", "anna", "--count"}), "1\n");

    ASSERT_EQ(RunCli(dir_, {"append", file, dir_.Write("new.pgn", PgnGame("Anna"))}).exitCode, 0);
    EXPECT_EQ(Find(file, {"--white", "anna", "--count"}), "2\n") << "a file changed since is read again";

    // Each part is checked when read: damaged places are found by the first search that
    // prints games, a damaged index by any search; either way the cache is made afresh.
    const auto identity = IdentityOf(file);
    ASSERT_TRUE(identity);
    const std::string texts = Find(file, {"--white", "anna", "--pgn"});
    ASSERT_NE(texts, "");
    const std::string whole = ReadWholeFile(CacheOf(file).string());
    ASSERT_GT(whole.size(), 200u);
    const std::string firstRecordByte = "the first record's byte", lastPlaceByte = "the last place's byte";
    for (const auto& [at, what] : {std::pair(std::size_t(128 + 16 + 8), firstRecordByte),
                                   std::pair(whole.size() - 1, lastPlaceByte)}) {
        std::string damaged = whole;
        damaged[at] ^= 0x5A;
        std::ofstream(CacheOf(file), std::ios::binary | std::ios::trunc) << damaged;
        const bool placesDamaged = what == lastPlaceByte;
        EXPECT_EQ(LoadCachedHeaders(file, *identity, false).has_value(), placesDamaged) << what;
        EXPECT_FALSE(LoadCachedHeaders(file, *identity, true)) << what;
        EXPECT_EQ(Find(file, {"--white", "anna", "--count"}), "2\n") << what;
        EXPECT_EQ(Find(file, {"--white", "anna", "--pgn"}), texts) << what;
        EXPECT_TRUE(LoadCachedHeaders(file, *identity, true)) << what << ": whole again";
    }

    // The other file's name gets this file's cache: its identity gives it away.
    std::filesystem::copy_file(CacheOf(file), CacheOf(other), std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Find(other, {"--white", "anna", "--count"}), "3\n");
}

// Killed at any moment of its run, the command leaves no cache or a whole one of the file
// as it is; the next run answers right either way.
TEST_F(HeaderCache, AKillWhileTheCacheIsWrittenLeavesNoHalfCache) {
    std::vector<std::string> games;
    for (int k = 0; k < 20000; ++k) games.push_back(PgnGame("P" + std::to_string(k % 977), "Q", 2000 + k % 500));
    const std::string file = dir_.Write("many.pgn", PgnFile(games));
    const auto identity = IdentityOf(file);
    ASSERT_TRUE(identity);
    int whole = 0;
    for (int delayMs = 0; delayMs < 400; delayMs += 25) {
        std::filesystem::remove(CacheOf(file));
        const pid_t child = Start({CliProgram().string(), "find", file, "--white", "P5", "--count"});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        Wait(child);
        if (!std::filesystem::exists(CacheOf(file))) continue;
        const std::optional<TCachedHeaders> cached = LoadCachedHeaders(file, *identity, true);
        ASSERT_TRUE(cached) << "a cache file that is there is whole, after " << delayMs << " ms";
        EXPECT_EQ(cached->index->Size(), games.size());
        ++whole;
    }
    EXPECT_EQ(Find(file, {"--white", "P5", "--count"}), Find(file, {"--white", "P5", "--count"}));
    EXPECT_EQ(Find(file, {"--white", "P97", "--exact", "--count"}), "21\n");  // games 98, 1075, …, 19638
    RecordProperty("whole caches left by a kill", whole);
}

}  // namespace
