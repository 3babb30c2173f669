// veltrano-cli's file tools writing into files other writers guard: a file that waits for
// the recovery of an interrupted change, and what their report says was not written.
#include <gtest/gtest.h>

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
        EXPECT_NE(result.out.find("veltrano-cli recover"), std::string::npos) << result.out;
        EXPECT_EQ(ReadWholeFile(target), before) << args[0];
        EXPECT_EQ(RunCli(dir_, {"recover", target}).exitCode, 0);
        EXPECT_EQ(ReadWholeFile(target), before) << args[0];
    }
}

}  // namespace
