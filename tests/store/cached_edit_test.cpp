// Edits through veltrano-cli that open the file from its header cache instead of scanning
// it: they write the bytes a scanned edit writes, keep the cache current, and never cut
// at places a stale, damaged or foreign cache gives.
#include <gtest/gtest.h>

#include <fstream>

#include "cli_runner.h"
#include "game_list_test_support.h"
#include "private_cache_home.h"
#include "store/cache/cache_folder.h"
#include "store/find/header_index_cache.h"
#include "store/list/list_header_cache.h"

namespace {

const std::vector<std::string> Games = {PgnGame("a", "p"), PgnGame("b", "q", 2000) + " {a longer game}",
                                        PgnGame("c", "r"), PgnGame("d", "s", 0, "Open"), PgnGame("e", "t")};

// The places a scan gives.
std::vector<TGameSpan> ScannedSpans(const std::string& file) {
    TPgnIndex index;
    index.ReadingOnly = true;
    EXPECT_EQ(index.OpenFile(file), TOpenResult::Opened);
    std::vector<TGameSpan> spans;
    for (const TGameEntry& entry : index.Entries()) spans.push_back({entry.StartOffset(), entry.EndOffset()});
    return spans;
}

std::vector<std::string> Whites(const THeaderIndex& index) {
    std::vector<std::string> whites;
    for (std::size_t entry = 0; entry < index.Size(); ++entry) whites.emplace_back(index.White(entry));
    return whites;
}

class CachedEdit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(CliProgram())) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
        cacheHome_.emplace(dir_.Path("cache"));
        std::filesystem::create_directories(dir_.Path("cached"));
        std::filesystem::create_directories(dir_.Path("scanned"));
        newGame_ = dir_.Write("new.pgn", PgnGame("n", "m"));
    }
    // The same content in two files: one with a cache (made by a search, as a user's
    // would be), one without, which every command opens by a scan.
    void Start(const std::string& content) {
        cached_ = dir_.Write("cached/games.pgn", content);
        scanned_ = dir_.Write("scanned/games.pgn", content);
        ASSERT_EQ(RunCli(dir_, {"find", cached_, "--white", "nobody", "--count"}).out, "0\n");
        ASSERT_TRUE(CacheIsCurrent(cached_));
    }
    // Runs the command on both files: the same answer and the same bytes.
    void RunOnBoth(std::vector<std::string> args, const std::string& what) {
        args.insert(args.begin() + 1, cached_);
        const CliResult fromCache = RunCli(dir_, args);
        args[1] = scanned_;
        const CliResult fromScan = RunCli(dir_, args);
        EXPECT_EQ(fromCache.exitCode, fromScan.exitCode) << what << ": " << fromCache.err;
        EXPECT_EQ(fromCache.out, fromScan.out) << what;
        EXPECT_EQ(fromCache.err, fromScan.err) << what;
        EXPECT_EQ(ReadWholeFile(cached_), ReadWholeFile(scanned_)) << what;
    }
    // A cache of the file as it is now, its places those a scan finds and its index
    // holding the games in file order.
    testing::AssertionResult CacheIsCurrent(const std::string& file) {
        const std::optional<TFileIdentity> identity = IdentityOf(file);
        std::optional<TCachedHeaders> cached = identity ? LoadCachedHeaders(file, *identity, true) : std::nullopt;
        if (!cached) return testing::AssertionFailure() << "no cache of the file as it is";
        const std::vector<TGameSpan> spans = ScannedSpans(file);
        std::vector<std::string> whites;
        OpenList scanned(ReadWholeFile(file));
        for (const std::string& white : scanned.RowWhites()) whites.push_back(white);
        if (Whites(*cached->index) != whites) return testing::AssertionFailure() << "the index is not the file's";
        if (cached->spans.size() != spans.size()) return testing::AssertionFailure() << "another count of places";
        // A game's end may stop short of the scan's by the line ends an append puts in
        // front of its game.
        const std::string bytes = ReadWholeFile(file);
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const TGameSpan& place = cached->spans[i];
            if (place.start != spans[i].start || place.end > spans[i].end ||
                bytes.substr(std::size_t(place.end), std::size_t(spans[i].end - place.end)).find_first_not_of("\r\n") !=
                    std::string::npos)
                return testing::AssertionFailure() << "place " << i << " is not the scan's";
        }
        return testing::AssertionSuccess();
    }

    TempDir dir_;
    std::optional<PrivateCacheHome> cacheHome_;
    std::string cached_, scanned_, newGame_;
};

TEST_F(CachedEdit, EveryEditWritesWhatAScannedEditWritesAndKeepsTheCache) {
    const std::string five = PgnFile(Games);
    const std::string one = Games[0] + "\n";
    std::string crlf;
    for (const char c : five) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const struct {
        std::string content;
        std::vector<std::string> args;  // the file goes after the command
        bool changes;
    } cases[] = {
        {five, {"delete", "1"}, true},
        {five, {"delete", "2"}, true},
        {five, {"delete", "3"}, true},
        {five, {"delete", "5"}, true},
        {five, {"delete", "4", "2", "5"}, true},
        {five, {"insert", "1", newGame_}, true},
        {five, {"insert", "2", newGame_}, true},
        {five, {"insert", "3", newGame_}, true},
        {five, {"insert", "5", newGame_}, true},
        {five, {"replace", "1", newGame_}, true},
        {five, {"replace", "4", newGame_}, true},
        {five, {"replace", "99", newGame_}, true},
        {five, {"append", newGame_}, true},
        {"; a line in front of the games\n" + five, {"delete", "1"}, true},
        {crlf, {"delete", "3"}, true},
        {crlf, {"insert", "2", newGame_}, true},
        {one, {"delete", "1"}, true},
        {one, {"insert", "1", newGame_}, true},
        {five, {"delete", "6"}, false},
        {five, {"delete", "2", "9"}, false},
        {five, {"insert", "6", newGame_}, false},
        {one, {"delete", "2"}, false},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const std::string& arg : c.args) what += arg + " ";
        Start(c.content);
        RunOnBoth(c.args, what);
        EXPECT_EQ(ReadWholeFile(cached_) != c.content, c.changes) << what;
        if (c.changes) {
            EXPECT_TRUE(CacheIsCurrent(cached_)) << what;
        }
    }
}

// Each edit leaves the places the next one opens at, an append's line ends in front of
// its game included.
TEST_F(CachedEdit, EditsOneAfterAnotherEachFindTheCacheTheLastOneLeft) {
    Start(PgnFile(Games));
    const std::vector<std::vector<std::string>> steps = {
        {"append", newGame_}, {"delete", "5"}, {"insert", "5", newGame_}, {"replace", "0", newGame_},
        {"delete", "6"},      {"delete", "1", "2"}};
    for (const auto& step : steps) {
        RunOnBoth(step, step[0] + " " + step[1]);
        EXPECT_TRUE(CacheIsCurrent(cached_)) << step[0] << " " << step[1];
    }
}

// A cache whose identity is the file's, but whose places are not: the edit scans the
// file and cuts where the games are.
TEST_F(CachedEdit, PlacesThatAreNotTheFilesAreNeverCutAt) {
    const std::string content = PgnFile(Games);
    const auto forge = [&](const std::vector<std::string>& games, const std::vector<TGameSpan>& spans) {
        THeaderIndex index;
        for (const std::string& game : games) index.AddGame(game);
        return SaveCachedHeaders(cached_, *IdentityOf(cached_), index, spans);
    };
    const auto shifted = [](std::vector<TGameSpan> spans, std::int64_t by) {
        const std::int64_t end = spans.back().end;
        for (TGameSpan& span : spans) span.start += by, span.end += by;
        spans.back().end = end;
        return spans;
    };
    const struct {
        std::string what;
        std::function<bool()> spoil;
    } cases[] = {
        {"places shifted by a few bytes", [&] { return forge(Games, shifted(ScannedSpans(cached_), 3)); }},
        {"places shifted back", [&] { return forge(Games, shifted(ScannedSpans(cached_), -2)); }},
        {"two games as one", [&] {
             std::vector<TGameSpan> spans = ScannedSpans(cached_);
             spans[1].end = spans[2].end;
             spans.erase(spans.begin() + 2);
             return forge({Games[0], Games[1], Games[3], Games[4]}, spans);
         }},
        {"an earlier content's places", [&] {
             const std::string earlier = dir_.Write("earlier.pgn", PgnFile({Games[0], Games[2], Games[1], Games[3], Games[4]}));
             std::vector<TGameSpan> spans = ScannedSpans(earlier);
             spans.back().end = std::int64_t(content.size());
             return forge(Games, spans);
         }},
        {"a damaged cache", [&] {
             std::fstream cache(CachePathFor(cached_, "headers"), std::ios::in | std::ios::out | std::ios::binary);
             cache.seekp(-5, std::ios::end);
             cache.put('\x7f');
             return bool(cache);
         }},
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& edit : {std::vector<std::string>{"delete", "2"}, {"insert", "3", newGame_}}) {
            Start(content);
            ASSERT_TRUE(c.spoil()) << c.what;
            RunOnBoth(edit, c.what + ": " + edit[0]);
            EXPECT_NE(ReadWholeFile(cached_), content) << c.what;
        }
    }
}

// The file is stamped before the cache is read: another program's change after that is
// refused at the write, as after a scan.
TEST_F(CachedEdit, AChangeByAnotherProgramAfterTheOpeningIsRefused) {
    Start(PgnFile(Games));
    TGameList list;
    const std::unique_ptr<THeaderIndex> index = OpenFromHeaderCache(list, cached_);
    ASSERT_TRUE(index);
    ASSERT_TRUE(list.PlacesGiven());
    EXPECT_EQ(list.EntryCount(), 5);
    const std::int64_t second = 1;
    EXPECT_TRUE(list.PlacesHold(std::span(&second, 1)));
    std::ofstream(cached_, std::ios::app) << "\n\n" << PgnGame("z");
    const std::string changed = ReadWholeFile(cached_);
    EXPECT_FALSE(list.DeleteGame(1));
    EXPECT_NE(list.LastError().find("changed by another program"), std::string::npos) << list.LastError();
    EXPECT_EQ(ReadWholeFile(cached_), changed);
}

}  // namespace
