// veltrano-cli find end to end: rows as "games" prints them, the count, the games' texts
// as they stand, a record store with deleted games, and criteria refused before any file
// is read.
#include <gtest/gtest.h>

#include <optional>

#include "cli_runner.h"
#include "private_cache_home.h"
#include "game_list_test_support.h"

namespace {

// The fixture every case searches unless a test passes another file to Find.
const std::string Fixture = VELTRANO_FIXTURES "/find_headers_mixed_scripts.pgn";

class CliFind : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(CliProgram())) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
        // Every case after the first answers from the cache this makes.
        cacheHome_.emplace(dir_.Path("cache"));
    }
    // Puts "find" and the file before the options, so callers give only criteria; RunCli then adds
    // the program path in front of them all.
    CliResult Find(std::vector<std::string> options, const std::string& file = Fixture) {
        options.insert(options.begin(), {"find", file});
        return RunCli(dir_, options);
    }
    // Declared before cacheHome_, so cacheHome_ is destroyed first, while the cache folder inside
    // this temporary folder still exists.
    TempDir dir_;
    // Held in an optional so it is made only in SetUp, after the skip check, with a path inside
    // dir_.
    std::optional<PrivateCacheHome> cacheHome_;
};

TEST_F(CliFind, PrintsTheMatchingRowsAsGamesDoes) {
    const std::string games = RunCli(dir_, {"games", Fixture}).out;
    // line(n) cuts row n out of the games listing, from "n\t" up to and including its newline, so
    // line(2) + line(4) is rows 2 and 4 exactly as printed.
    const auto line = [&games](int number) {
        const std::size_t start = games.find(std::to_string(number) + "\t");
        return games.substr(start, games.find('\n', start) + 1 - start);
    };
    const struct {
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        {{"--player", "carlsen", "--colour", "black"}, line(2) + line(4)},
        {{"--player", "dvořák", "--ignore-accents"}, line(2) + line(5)},
        {{"--white", "MÜLLER"}, line(3)},
        {{"--eco", "B90..B99", "--date-from", "2019", "--date-to", "2019"}, line(1) + line(2)},
        {{"--result", "1-0,*", "--moves-min", "2"}, line(3) + line(5)},
        {{"--elo-min", "2400"}, line(1) + line(2)},
        {{"--avg-elo-min", "2600", "--elo-max", "2870"}, line(2)},
        {{"--event", "\"prague\"", "--site", "praha", "--round", "1.2"}, line(2)},
        {{"--white", "carlsen, magnus", "--exact"}, line(1)},
        {{"--annotator", "anand", "--black", "carlsen"}, line(4)},
        {{"--player", "nobody"}, ""},
        {{"--player", "carlsen", "--count"}, "3\n"},
    };
    // Each case expects the matching rows in file order; an empty string means no match, and
    // --count prints only the number and a newline.
    for (const auto& c : cases) {
        const CliResult result = Find(c.options);
        // The first option is streamed on failure to tell the cases apart.
        EXPECT_EQ(result.exitCode, 0) << c.options[0] << result.err;
        EXPECT_EQ(result.out, c.out) << c.options[0];
    }
}

TEST_F(CliFind, PgnPrintsTheGamesAsTheyStand) {
    const std::string file = ReadWholeFile(Fixture);
    // game(text) finds the text, goes back to the "[Event" that opens its game, and takes
    // everything up to the next "[Event", keeping the two newlines between them.
    const auto game = [&file](const char* white) {
        const std::size_t start = file.rfind("[Event", file.find(white));
        return file.substr(start, file.find("\n\n[Event", start) + 2 - start);
    };
    // Each game with its own bytes (Latin-1 stays Latin-1), a blank line after it.
    EXPECT_EQ(Find({"--player", "carlsen", "--colour", "white", "--pgn"}).out, game("Carlsen, Magnus\"]\n[Black"));
    // The criterion is given as UTF-8, while the game expected back has its White name stored with
    // the Latin-1 byte 0xFC.
    EXPECT_EQ(Find({"--black", "öztürk", "--pgn"}).out, game("M\xFCller"));
}

TEST_F(CliFind, ARecordStoreSkipsItsDeletedGames) {
    const std::string store = dir_.Path("games.ccf");
    for (const char* white : {"Kasparov", "Karpov", "Kasparov, G", "Anand"})
        ASSERT_EQ(RunCli(dir_, {"append", store, dir_.Write("g.pgn", PgnGame(white))}).exitCode, 0);
    // Deletes row 1, the first "Kasparov"; the other rows keep their numbers, so the remaining
    // match still prints as row 3.
    ASSERT_EQ(RunCli(dir_, {"delete", store, "1"}).exitCode, 0);
    EXPECT_EQ(Find({"--white", "kasparov"}, store).out, "3\tKasparov, G\tB\tE\t\t*\n");
    // "ka" now matches Karpov and "Kasparov, G" but not the deleted row, giving 2.
    EXPECT_EQ(Find({"--white", "ka", "--count"}, store).out, "2\n");
}

// A game too long to be held while the file is scanned is read afterwards, in its place.
TEST_F(CliFind, AVeryLongGameIsFoundInItsPlace) {
    // 3u << 20 is 3 MiB of comment text, which makes this game too long to hold during the scan.
    const std::string longGame = PgnGame("zz", "w", 1500) + " {" + std::string(3u << 20, 'x') + "}";
    const std::string file = dir_.Write("long.pgn", PgnFile({PgnGame("zb", "x"), longGame, PgnGame("c", "z")}));
    // Game 3's White "c" has no "z", so only rows 1 and 2 print, and the long game keeps its own
    // number 2.
    EXPECT_EQ(Find({"--white", "z"}, file).out, "1\tzb\tx\tE\t\t*\n2\tzz\tw\tE\t\t*\n");
    EXPECT_EQ(Find({"--white", "z", "--moves-min", "1", "--count"}, file).out, "2\n");
}

// A criterion that is not valid stops the command before the file is opened: a missing
// file is not even noticed.
TEST_F(CliFind, InvalidCriteriaAreRefusedBeforeAnySearch) {
    const std::string missing = dir_.Path("missing.pgn");
    const struct {
        std::vector<std::string> options;
        std::string errPart;
    } cases[] = {
        {{"--date-from", "2019.13"}, "the date \"2019.13\" has no month 13"},
        {{"--date-to", "2019/05"}, "is not of the form"},
        {{"--eco", "Z99"}, "the ECO code \"Z99\" is not one of A00 to E99"},
        {{"--eco", "B99..B90"}, "is empty"},
        {{"--elo-min", "-5"}, "the Elo -5 is not between 0 and 4000"},
        {{"--moves-max", "many"}, "must be a whole number"},
        {{"--result", "2-0"}, "\"2-0\" is not one of"},
        {{"--date-from", "2020", "--date-to", "2019"}, "ends before it starts"},
        {{"--colour", "white"}, "--colour goes with --player"},
        {{"--player", "x", "--colour", "red"}, "--colour is white or black"},
        {{"--count", "--pgn"}, "exclude each other"},
        {{"--white", "a", "--white", "b"}, "given twice"},
        {{"--white"}, "needs a value"},
        {{"--frobnicate"}, "unknown option"},
    };
    // Each case names a file that does not exist; exit code 2 with empty output shows the options
    // were refused before the file was opened.
    for (const auto& c : cases) {
        const CliResult result = Find(c.options, missing);
        EXPECT_EQ(result.exitCode, 2) << c.options[0];
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
    }
    // Valid criteria on the same missing file do reach the file and fail with exit code 1, so the
    // cases above were not refused for the file itself.
    EXPECT_EQ(RunCli(dir_, {"find", missing, "--player", "x"}).exitCode, 1);
}

}  // namespace
