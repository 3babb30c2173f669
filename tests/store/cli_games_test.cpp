// veltrano-cli's game commands end to end: listing, sorting, reading, deleting, and
// refusals that say why.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "game_list_test_support.h"

namespace {

struct CliResult {
    int exitCode;
    std::string out, err;
};

CliResult RunCli(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), CliProgram().string());
    const int status = Wait(Start(args, dir.Path("out.txt"), dir.Path("err.txt")));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(dir.Path("out.txt")),
            ReadWholeFile(dir.Path("err.txt"))};
}

class CliGames : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(CliProgram())) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
        file_ = dir_.Write("games.pgn", PgnFile({PgnGame("b", "x", 999), PgnGame("a", "y", 1000), PgnGame("c", "z")}));
    }
    TempDir dir_;
    std::string file_;
};

TEST_F(CliGames, CommandsPrintWhatTheyFoundOrSayWhyNot) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string errPart;
    } cases[] = {
        {{"games", file_}, 0, "1\tb\tx\tE\t\t*\n2\ta\ty\tE\t\t*\n3\tc\tz\tE\t\t*\n", ""},
        {{"games", file_, "--sort", "whiteelo"}, 0, "3\tc\tz\tE\t\t*\n1\tb\tx\tE\t\t*\n2\ta\ty\tE\t\t*\n", ""},
        {{"games", file_, "--sort", "height"}, 2, "", "unknown sort key \"height\""},
        {{"get", file_, "2"}, 0, PgnGame("a", "y", 1000) + "\n", ""},
        {{"get", file_, "4"}, 2, "", "ROW 4 is not between 1 and 3"},
        {{"games", dir_.Path("missing.pgn")}, 1, "", "no such file"},
        {{"replace", file_, "1", dir_.Path("missing.pgn")}, 1, "", "cannot read"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(dir_, c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0];
        EXPECT_EQ(result.out, c.out) << c.args[0];
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
    }
}

TEST_F(CliGames, WritesPrintGameIDsAndStopAtALeftOverBackup) {
    const std::string game = dir_.Write("new.pgn", PgnGame("n"));
    EXPECT_EQ(RunCli(dir_, {"insert", file_, "1", game}).out, "GameID 3\n");
    EXPECT_EQ(RunCli(dir_, {"delete", file_, "2", "4"}).out, "deleted 2 games\n");
    EXPECT_EQ(RunCli(dir_, {"games", file_}).out, "1\tn\tB\tE\t\t*\n2\ta\ty\tE\t\t*\n");

    dir_.Write("backup01.01.a_game2-2_games.pgn", PgnGame("a", "y", 1000));
    const CliResult refused = RunCli(dir_, {"delete", file_, "1"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("veltrano-cli recover"), std::string::npos) << refused.err;
    EXPECT_EQ(RunCli(dir_, {"recover", file_}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(file_), PgnGame("n") + "\r\n\r\n" + PgnGame("a", "y", 1000));
}

}  // namespace
