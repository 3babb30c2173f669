// The backups and append markers left beside a file: recovery puts them back only into
// the file they were made beside, and one that cannot be removed after its change was
// done is reported and never undoes that change.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli_runner.h"
#include "fault_runs.h"
#include "game_list_test_support.h"
#include "store/safety/backup_copy.h"
#include "store/safety/backup_recovery.h"

namespace fs = std::filesystem;

namespace {

// Runs veltrano-cli; with refuseUnlinkOf, unlink fails for every path that ends in it.
CliResult RunRefusingUnlink(const TempDir& dir, const std::vector<std::string>& args, const std::string& refuseUnlinkOf = "") {
    if (refuseUnlinkOf.empty()) return RunCli(dir, args);
    return RunCliWithFaults(dir, args, {{"VELTRANO_FAIL_UNLINK", refuseUnlinkOf + ":*"}});
}

std::vector<std::string> Leftovers(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir.Path("")))
        if (item.path().filename().string().rfind("backup", 0) == 0) names.push_back(item.path().string());
    return names;
}

std::string ManyGames(const std::string& prefix) {
    std::vector<std::string> games;
    for (int n = 0; n < 300; ++n) games.push_back(PgnGame(prefix + std::to_string(n)));
    return PgnFile(games);
}

class Leftover : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(CliProgram())) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
    }
    TempDir dir_;
};

// An insert of game 2 that the disk stops part-way: the file is left changed beside the
// backup of its tail.
std::string InterruptInsert(const std::string& fileName, std::int64_t originalSize) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(originalSize + 10), rlim_t(originalSize + 10)};
        setrlimit(RLIMIT_FSIZE, &limit);
        TGameList list;
        list.OpenFile(fileName);
        std::int32_t id = -1;
        _exit(list.InsertGame(1, id, PgnGame(std::string(3000, 'x'))) ? 1 : 0);
    }
    const int status = Wait(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return ReadWholeFile(fileName);
}

TEST_F(Leftover, RecoverRefusesABackupOfAnotherFileAndLeavesBothAsTheyAre) {
    const std::string original = ManyGames("P");
    const std::string fileName = dir_.Write("games.pgn", original);
    const std::string interrupted = InterruptInsert(fileName, std::int64_t(original.size()));
    ASSERT_EQ(Leftovers(dir_).size(), 1u);
    const std::string backup = Leftovers(dir_).front();
    const std::string backupBytes = ReadWholeFile(backup);

    std::string oneByteChanged = interrupted;
    oneByteChanged[8] = 'X';  // in the first game, in front of the changed one
    const struct {
        const char* what;
        std::string copiedInPlace;
        std::string found;
    } cases[] = {
        {"another file", ManyGames("Other player "), "the changed game starts at byte"},
        {"the same file with a byte changed in front of the change", oneByteChanged, "bytes in front of byte"},
    };
    for (const auto& c : cases) {
        dir_.Write("games.pgn", c.copiedInPlace);
        const CliResult result = RunRefusingUnlink(dir_, {"recover", fileName});
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_NE(result.err.find("was not made beside " + fileName), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.found), std::string::npos) << result.err;
        EXPECT_EQ(ReadWholeFile(fileName), c.copiedInPlace) << c.what;
        EXPECT_EQ(ReadWholeFile(backup), backupBytes) << c.what;
    }
    // Its own file takes it back.
    dir_.Write("games.pgn", interrupted);
    EXPECT_EQ(RunRefusingUnlink(dir_, {"recover", fileName}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(fileName), original);
    EXPECT_TRUE(Leftovers(dir_).empty());
}

// A marker cuts back only the file it was made beside.
TEST_F(Leftover, RecoverRefusesAnAppendMarkerOfAnotherFile) {
    const std::string original = PgnFile({PgnGame("a"), PgnGame("b")});
    const std::string fileName = dir_.Write("games.pgn", original);
    TBinaryFile file;
    ASSERT_TRUE(file.Open(fileName, TBinaryFile::Mode::ReadOnly));
    std::string error;
    const std::string marker = ChooseAppendMarkerName(fileName, std::int64_t(original.size()));
    ASSERT_TRUE(MakeAppendMarker(file, std::int64_t(original.size()), marker, error)) << error;
    const std::string other = PgnFile({PgnGame("c"), PgnGame("d"), PgnGame("e")});
    dir_.Write("games.pgn", other);
    const CliResult refused = RunRefusingUnlink(dir_, {"recover", fileName});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("bytes in front of byte " + std::to_string(original.size())), std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadWholeFile(fileName), other);
    EXPECT_TRUE(fs::exists(marker));
    dir_.Write("games.pgn", original + "\n\n[Event \"torn");
    EXPECT_EQ(RunRefusingUnlink(dir_, {"recover", fileName}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(fileName), original);
    EXPECT_FALSE(fs::exists(marker));
}

// What follows a backup's record decides: a completion mark cut short still says the change
// was done; other text behind it is damage, refused with both files left; a completion line
// without a record belongs to the content of an earlier version's backup, which is restored.
TEST_F(Leftover, TheEndOfABackupIsReadStrictly) {
    const std::string original = ManyGames("P");
    const std::string fileName = dir_.Path("games.pgn");
    const auto interrupt = [&] {
        dir_.Write("games.pgn", original);
        const std::string interrupted = InterruptInsert(fileName, std::int64_t(original.size()));
        EXPECT_EQ(Leftovers(dir_).size(), 1u);
        return interrupted;
    };
    const auto appendTo = [](const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::app) << text;
    };

    const std::string interrupted = interrupt();
    appendTo(Leftovers(dir_).front(), "%veltrano leftover: change comp");
    const CliResult torn = RunRefusingUnlink(dir_, {"recover", fileName});
    EXPECT_EQ(torn.exitCode, 0) << torn.err;
    EXPECT_NE(torn.out.find("had been completed"), std::string::npos) << torn.out;
    EXPECT_EQ(ReadWholeFile(fileName), interrupted);
    EXPECT_TRUE(Leftovers(dir_).empty());

    const std::string again = interrupt();
    const std::string backup = Leftovers(dir_).front();
    appendTo(backup, "1. e4 *\n");
    const std::string damaged = ReadWholeFile(backup);
    const CliResult refused = RunRefusingUnlink(dir_, {"recover", fileName});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("is damaged"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadWholeFile(fileName), again);
    EXPECT_EQ(ReadWholeFile(backup), damaged);
    fs::remove(backup);

    interrupt();
    const std::string earlier = Leftovers(dir_).front();
    std::string content = ReadWholeFile(earlier);
    content.erase(content.rfind("\n%veltrano leftover: change at "));
    dir_.Write(fs::path(earlier).filename().string(), content + "\n%veltrano leftover: change completed\n");
    EXPECT_EQ(RunRefusingUnlink(dir_, {"recover", fileName}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(fileName).rfind(original, 0), 0u) << "the earlier version's backup was restored";
    EXPECT_TRUE(Leftovers(dir_).empty());
}

// A pipe or a link under a backup's name is none of ours: recovery neither blocks on it nor
// pours the link's target into the file, and writers are not held up by it.
TEST_F(Leftover, APipeOrALinkUnderABackupsNameIsNoneOfOurs) {
    const std::string original = PgnFile({PgnGame("a"), PgnGame("b")});
    const std::string fileName = dir_.Write("games.pgn", original);
    const std::string planted = dir_.Path("backup01.01.a_game1-2_games.pgn");
    TempDir elsewhere;
    const std::string other = elsewhere.Write("other.pgn", PgnGame("intruder"));
    for (const bool pipe : {true, false}) {
        if (pipe) ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0);
        else fs::create_symlink(other, planted);
        const CliResult recovered = RunCli(dir_, {"recover", fileName}, {.watchdogSeconds = 10});
        EXPECT_EQ(recovered.exitCode, 0) << recovered.err;
        EXPECT_EQ(ReadWholeFile(fileName), original) << (pipe ? "pipe" : "link");
        EXPECT_EQ(RunCli(dir_, {"delete", fileName, "2"}).exitCode, 0) << (pipe ? "pipe" : "link");
        dir_.Write("games.pgn", original);
        fs::remove(planted);
    }
}

// When the backup or the marker of a completed change cannot be removed, the command
// says so, and recovery then only removes it instead of undoing the change.
TEST_F(Leftover, ALeftoverThatCannotBeRemovedIsReportedAndRecoveryKeepsTheChange) {
    const std::string original = PgnFile({PgnGame("a"), PgnGame("b"), PgnGame("c")});
    const std::string game = dir_.Write("new.pgn", PgnGame("n"));
    const std::string fileName = dir_.Path("games.pgn");
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"delete", fileName, "2"}, "deleted 1 game\n"},
        {{"replace", fileName, "0", game}, "GameID 0\n"},
        {{"insert", fileName, "3", game}, "GameID 3\n"},
        {{"append", fileName, game}, "GameID 3\n"},
    };
    for (const auto& c : cases) {
        dir_.Write("games.pgn", original);
        const CliResult changed = RunRefusingUnlink(dir_, c.args, "_games.pgn");
        EXPECT_EQ(changed.exitCode, 0) << c.args[0] << ": " << changed.err;
        EXPECT_EQ(changed.out, c.out) << c.args[0];
        EXPECT_NE(changed.err.find("could not be removed (Operation not permitted); it is marked as done"),
                  std::string::npos)
            << c.args[0] << ": " << changed.err;
        const std::string done = ReadWholeFile(fileName);
        ASSERT_NE(done, original) << c.args[0];
        ASSERT_EQ(Leftovers(dir_).size(), 1u) << c.args[0];

        const CliResult recovered = RunRefusingUnlink(dir_, {"recover", fileName});
        EXPECT_EQ(recovered.exitCode, 0) << c.args[0] << ": " << recovered.err;
        EXPECT_NE(recovered.out.find("had been completed"), std::string::npos) << recovered.out;
        EXPECT_EQ(ReadWholeFile(fileName), done) << c.args[0];
        EXPECT_TRUE(Leftovers(dir_).empty()) << c.args[0];
    }
}

}  // namespace
