// Killing veltrano-cli in the middle of a replace or a delete of one game or several:
// whatever the moment, the file and the backup left beside it hold every original game,
// and recovery gives the original file back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "cli_runner.h"
#include "game_list_test_support.h"
#include "store/files/range_copy.h"
#include "store/safety/backup_recovery.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string LargeFile(int gameCount = 40000) {
    std::vector<std::string> games;
    for (int n = 0; n < gameCount; ++n)
        games.push_back(PgnGame("Player " + std::to_string(n), "Opponent", 1000 + n % 1500, "Event " + std::to_string(n)) +
                        "\n1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 5. e3 O-O 6. Nf3 Nbd7 7. Rc1 c6 *");
    return PgnFile(games);
}

// Returns once a backup file (complete or still being written) appears in the folder.
void WaitForBackupToBegin(const std::string& folder, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        for (const auto& item : fs::directory_iterator(folder))
            if (item.path().filename().string().rfind("backup", 0) == 0) return;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

struct Operation {
    std::vector<std::string> args;  // after the program's name and before nothing
    std::string done;               // the file after the whole operation
};

// Kills each operation at random moments of its runs: whatever the moment, the file is
// either untouched or done, or its backup puts the original back.
void KillAtRandomMomentsAndRecover(TempDir& dir, const std::string& original, std::vector<Operation> operations,
                                   int runs) {
    const fs::path cli = CliProgram();
    const std::string fileName = dir.Path("large.pgn");
    // Each operation is timed once: from its start to the moment its backup begins, and to its end.
    std::vector<Clock::duration> untilBackup, rewrite;
    for (auto& op : operations) {
        dir.Write("large.pgn", original);
        const auto begin = Clock::now();
        const pid_t child = Start(op.args);
        WaitForBackupToBegin(dir.Path(""), begin + std::chrono::seconds(20));
        untilBackup.push_back(Clock::now() - begin);
        ASSERT_EQ(Wait(child), 0);
        rewrite.push_back(Clock::now() - begin - untilBackup.back());
        op.done = ReadWholeFile(fileName);
        ASSERT_NE(op.done, original);
    }

    std::mt19937 random(12345);
    int recovered = 0, untouched = 0, finished = 0;
    for (int run = 0; run < runs; ++run) {
        const std::size_t which = std::size_t(run) % operations.size();
        dir.Write("large.pgn", original);
        const auto begin = Clock::now();
        const pid_t child = Start(operations[which].args);
        // Most kills land while the backup is written or the tail moves; every fifth
        // lands anywhere from the start-up on.
        const auto window = (run % 5 == 0 ? untilBackup[which] : Clock::duration::zero()) + rewrite[which] * 6 / 5;
        if (run % 5 != 0) WaitForBackupToBegin(dir.Path(""), begin + untilBackup[which] * 3);
        std::this_thread::sleep_for(std::chrono::nanoseconds(random() % std::uint64_t(
            std::chrono::duration_cast<std::chrono::nanoseconds>(window).count() + 1)));
        kill(child, SIGKILL);
        Wait(child);

        const auto backups = FindLeftOverBackups(fileName);
        ASSERT_LE(backups.size(), 1u);
        if (backups.empty()) {
            const std::string now = ReadWholeFile(fileName);
            ASSERT_TRUE(now == original || now == operations[which].done) << "run " << run;
            ++(now == original ? untouched : finished);
        } else {
            if (run % 4 < 2) {
                std::string error;
                ASSERT_TRUE(RestoreFromBackup(fileName, backups.front(), error)) << error;
            } else {
                ASSERT_EQ(Wait(Start({cli.string(), "recover", fileName})), 0);
            }
            ASSERT_EQ(ReadWholeFile(fileName), original) << "run " << run;
            ++recovered;
        }
        for (const auto& item : fs::directory_iterator(dir.Path("")))
            if (item.path().extension() == ".part") fs::remove(item.path());
    }
    std::cout << "killed runs: " << recovered << " recovered from a backup, " << untouched << " untouched, "
              << finished << " finished\n";
    EXPECT_GT(recovered, 0);
}

TEST(Interruption, KilledRewritesLeaveEveryOriginalGameRecoverable) {
    const fs::path cli = CliProgram();
    if (!fs::exists(cli)) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
    TempDir dir;
    const std::string fileName = dir.Path("large.pgn");
    const std::string gameFile = dir.Write("new.pgn", PgnGame("Replacement", "Game", 2800, "Long event name"));
    KillAtRandomMomentsAndRecover(dir, LargeFile(),
                                  {{{cli.string(), "delete", fileName, "3"}, ""},
                                   {{cli.string(), "replace", fileName, "1", gameFile}, ""},
                                   {{cli.string(), "delete", fileName, "3", "4", "900", "20000", "40000"}, ""}},
                                  45);
}

// A file whose tail takes several pieces of the kernel's copy, for the backup and the move.
TEST(Interruption, KilledDeletesAndInsertsTakingSeveralCopyPiecesLeaveEveryOriginalGameRecoverable) {
    const fs::path cli = CliProgram();
    if (!fs::exists(cli)) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
    TempDir dir;
    const std::string original = LargeFile(170000);
    ASSERT_GT(std::int64_t(original.size()), 3 * RangeCopyPiece);
    const std::string fileName = dir.Path("large.pgn");
    const std::string gameFile = dir.Write("new.pgn", PgnGame("Inserted", "Game", 2800, "Long event name"));
    KillAtRandomMomentsAndRecover(dir, original,
                                  {{{cli.string(), "delete", fileName, "2"}, ""},
                                   {{cli.string(), "insert", fileName, "2", gameFile}, ""},
                                   {{cli.string(), "delete", fileName, "2", "60000", "120000", "169999"}, ""}},
                                  30);
}

TEST(Interruption, AWriteFailingPartWayKeepsTheBackup) {
    TempDir dir;
    std::vector<std::string> games;
    for (int n = 0; n < 300; ++n) games.push_back(PgnGame("P" + std::to_string(n)));
    const std::string original = PgnFile(games);
    const std::string fileName = dir.Write("games.pgn", original);
    const pid_t child = fork();
    if (child == 0) {
        // The disk "fills up" a few bytes past the file's size: the insert cannot finish.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(original.size() + 10), rlim_t(original.size() + 10)};
        setrlimit(RLIMIT_FSIZE, &limit);
        TGameList list;
        list.OpenFile(fileName);
        std::int32_t id = -1;
        const bool written = list.InsertGame(1, id, PgnGame(std::string(3000, 'x')));
        _exit(written ? 1 : list.BackupFileName().empty() || list.LastError().find("backup") == std::string::npos ? 2 : 0);
    }
    const int status = Wait(child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const auto backups = FindLeftOverBackups(fileName);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups.front().gameNumber, 2);
    EXPECT_NE(ReadWholeFile(fileName), original);
    std::string error;
    ASSERT_TRUE(RestoreFromBackup(fileName, backups.front(), error)) << error;
    EXPECT_EQ(ReadWholeFile(fileName), original);
    EXPECT_TRUE(FindLeftOverBackups(fileName).empty());
}

}  // namespace
