// veltrano-cli's file tools writing into files other writers guard: a file that waits for
// the recovery of an interrupted change, and what their report says was not written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include "cli_runner.h"
#include "game_list_test_support.h"

namespace {

class CliFileTools : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(CliProgram())) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
        source_ = dir_.Write("source.pgn", PgnFile({PgnGame("s1"), PgnGame("s2"), PgnGame("s3")}));
    }
    TempDir dir_;
    std::string source_;
};

// The recovery would cut away whatever a file tool appended before it.
TEST_F(CliFileTools, MergeAndSortLeaveAFileWaitingForRecoveryAlone) {
    const std::string target = dir_.Path("t.pgn");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"merge", target, source_},
                                                 std::vector<std::string>{"sort", "white", source_, target}}) {
        const std::string before = PgnFile({PgnGame("t1"), PgnGame("t2")});
        dir_.Write("t.pgn", before);
        dir_.Write("backup01.01.a_game2-2_t.pgn", PgnGame("t2"));
        const CliResult result = RunCli(dir_, args);
        EXPECT_EQ(result.exitCode, 1) << args[0];
        EXPECT_TRUE(result.out.starts_with("games: 3, written: 0, not written: 3 (an interrupted change left ")) << result.out;
        EXPECT_NE(result.out.find("veltrano-cli recover"), std::string::npos) << result.out;
        EXPECT_EQ(ReadWholeFile(target), before) << args[0];
        EXPECT_EQ(RunCli(dir_, {"recover", target}).exitCode, 0);
        EXPECT_EQ(ReadWholeFile(target), before) << args[0];
    }
}

// The first line of the report says how many games did not reach the file, and why.
TEST_F(CliFileTools, TheReportSaysWhatAFullDiskOrAnotherWriterKeptOut) {
    const std::string target = dir_.Write("t.pgn", PgnGame("t1", std::string(400, 'b')));
    const std::string before = ReadWholeFile(target);
    const std::string merge = CliProgram().string() + " merge " + target + " " + source_;
    // A file that may not grow past 512 bytes stands for a full disk.
    const std::string full = "trap '' XFSZ; ulimit -f 1; exec " + merge;
    const int status = Wait(Start({"/bin/sh", "-c", full}, dir_.Path("out.txt")));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string out = ReadWholeFile(dir_.Path("out.txt"));
    EXPECT_TRUE(out.starts_with("games: 3, written: 0, not written: 3 (cannot write ")) << out;
    EXPECT_NE(out.find("File too large"), std::string::npos) << out;
    EXPECT_EQ(ReadWholeFile(target), before);

    // Another writer holds the file for longer than any writer waits.
    const int holder = open(target.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    const CliResult held = RunCli(dir_, {"merge", target, source_});
    close(holder);
    EXPECT_EQ(held.exitCode, 1);
    EXPECT_TRUE(held.out.starts_with("games: 3, written: 0, not written: 3 (" + target + " is being changed by another")) << held.out;
    EXPECT_EQ(ReadWholeFile(target), before);
}

// A record store takes the games through its own append: one it cannot take stops the
// run, and the store keeps the games it had.
TEST_F(CliFileTools, ARecordStoreThatCannotGrowStopsTheMergeAndKeepsItsGames) {
    const std::string store = dir_.Path("t.ccf");
    ASSERT_EQ(RunCli(dir_, {"append", store, dir_.Write("g.pgn", PgnGame("t1", std::string(950, 'b')))}).exitCode, 0);
    const std::string full = "trap '' XFSZ; ulimit -f 2; exec " + CliProgram().string() + " merge " + store + " " + source_;
    const int status = Wait(Start({"/bin/sh", "-c", full}, dir_.Path("out.txt")));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string out = ReadWholeFile(dir_.Path("out.txt"));
    EXPECT_TRUE(out.starts_with("games: 1, written: 0, not written: 1 (File too large)\nstopped: ")) << out;
    EXPECT_EQ(RunCli(dir_, {"check", store}).out, "games: 1, errors: 0, plies: 2\n");
}

}  // namespace
