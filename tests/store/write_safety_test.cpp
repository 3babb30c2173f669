// In-place writes of a PGN file that must never lose or damage a game: rewrites that grow
// past the old end, writers that meet, game texts that are not one game, hostile names
// beside the file, and what an interrupted change leaves behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "game_list_test_support.h"
#include "store/safety/backup_copy.h"
#include "store/safety/backup_recovery.h"
#include "store/text/single_game.h"
#include "tests/support/game_texts.h"

namespace {

namespace fs = std::filesystem;

// The games of a file as a fresh list reads them.

// Runs work in a child process whose files may not grow past limit bytes, so that a
// write that never ends fails instead of filling the disk. True when work returned true.
bool RunWithFileSizeLimit(std::int64_t limit, const std::function<bool()>& work) {
    // The child ignores SIGXFSZ so that a write past the limit fails with an error instead of
    // killing the process, sets both the soft and the hard limit, and leaves with _exit so its
    // copy of the test state runs no destructors. The parent sees the file on disk, not the
    // child's list.
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit bound{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &bound);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal also counts as false, since WIFEXITED is then false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Long carries 3000 extra bytes, so each rewrite below leaves the file longer than it was.
const std::string Short = PgnGame("short");
const std::string Long = PgnGame("long " + std::string(3000, 'l'));

TEST(WriteSafety, ARewriteGrowingPastTheOldEndWritesExactlyTheNewFile) {
    const struct {
        const char* what;
        std::vector<std::string> games;
        std::function<bool(TGameList&)> write;
        std::vector<std::string> expected;
    } cases[] = {
        {"insert before the last game", {Short, Short, Short},
         [](TGameList& l) { std::int32_t id = -1; return l.InsertGame(2, id, Long); }, {Short, Short, Long, Short}},
        {"replace the game before a short last one", {Short, Short, Short},
         [](TGameList& l) { std::int32_t id = 1; return l.ReplaceGame(id, Long); }, {Short, Long, Short}},
        {"replace the only game", {Short},
         [](TGameList& l) { std::int32_t id = 0; return l.ReplaceGame(id, Long); }, {Long}},
        {"insert before the only game", {Short},
         [](TGameList& l) { std::int32_t id = -1; return l.InsertGame(0, id, Long); }, {Long, Short}},
    };
    for (const auto& c : cases) {
        OpenList f(PgnFile(c.games));
        // At 1 MiB the limit is far above the few kilobytes these files need, so only a write that
        // never ends reaches it.
        ASSERT_TRUE(RunWithFileSizeLimit(1 << 20, [&] { return c.write(f.list); })) << c.what;
        EXPECT_EQ(GameTextsOf(f.fileName), c.expected) << c.what;
    }
}

TEST(WriteSafety, ASecondWriterWaitsForTheLockThenIsRefusedWithoutBeingToldToRecover) {
    OpenList f(PgnFile({Short, Short}));
    const std::string before = ReadWholeFile(f.fileName);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child takes the write lock and pauses while holding it; the pipe byte tells the parent
    // whether the lock was taken (1) or not (0).
    const pid_t holder = fork();
    if (holder == 0) {
        TGameList other;
        other.OpenFile(f.fileName);
        const char byte = other.HoldWriteLock() ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        pause();
        _exit(0);
    }
    char held = 0;
    // This read blocks until the child has reported, so the append below always meets a held lock.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    std::int32_t id = -1;
    EXPECT_FALSE(f.list.AppendGame(id, Long));
    EXPECT_NE(f.list.LastError().find("being changed by another program"), std::string::npos) << f.list.LastError();
    EXPECT_EQ(f.list.LastError().find("recover"), std::string::npos);
    std::vector<TLeftOverBackup> restored;
    std::string error;
    // Recovery is refused as well while another process holds the lock, and the file stays byte
    // for byte as it was.
    EXPECT_FALSE(RecoverFile(f.fileName, restored, error));
    EXPECT_EQ(ReadWholeFile(f.fileName), before);
    // SIGKILL gives the holder no chance to release anything itself; waitpid reaps it before the
    // retry.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    // The lock dies with its holder.
    EXPECT_TRUE(f.list.AppendGame(id, Long)) << f.list.LastError();
    close(ready[0]);
    close(ready[1]);
}

// other deletes "a", so f's stored offsets no longer match the file; f must notice the change and
// refuse rather than cut bytes at stale offsets.
TEST(WriteSafety, AListWhoseFileAnotherWriterChangedRefusesToWriteOnStaleOffsets) {
    OpenList f(PgnFile({PgnGame("a"), PgnGame("b"), PgnGame("c")}));
    TGameList other;
    other.OpenFile(f.fileName);
    ASSERT_TRUE(other.DeleteGame(0));
    EXPECT_FALSE(f.list.DeleteGame(1));
    EXPECT_NE(f.list.LastError().find("changed by another program"), std::string::npos) << f.list.LastError();
    EXPECT_EQ(GameTextsOf(f.fileName), (std::vector<std::string>{PgnGame("b"), PgnGame("c")}));
    // Holding the lock reads the changed file again, so the write lands on the right game.
    ASSERT_TRUE(f.list.HoldWriteLock());
    // After the re-read, row 1 is "c", so "b" alone remains.
    ASSERT_TRUE(f.list.DeleteGame(1));
    f.list.ReleaseWriteLock();
    EXPECT_EQ(GameTextsOf(f.fileName), (std::vector<std::string>{PgnGame("b")}));
}

// Each case goes through PrepareSingleGame and then through AppendGame, and both must agree on
// acceptance. Added or moved Event lines end in \r\n, while the rest of the text keeps its own \n
// line ends.
TEST(WriteSafety, AGameTextMustBeExactlyOneGame) {
    const struct {
        const char* what;
        std::string text;
        bool accepted;
        std::string written;
    } cases[] = {
        {"byte-order mark dropped", "\xEF\xBB\xBF" + Short, true, Short},
        {"Event tag added", "[White \"w\"]\n\n1. e4 *", true, "[Event \"?\"]\r\n[White \"w\"]\n\n1. e4 *"},
        {"moves alone get a tag section", "1. e4 e5 *", true, "[Event \"?\"]\r\n\r\n1. e4 e5 *"},
        {"Event tag moved in front", "[Site \"s\"]\n[Event \"e\"]\n\n1. e4 *", true,
         "[Event \"e\"]\r\n[Site \"s\"]\n\n1. e4 *"},
        {"Event tag moved in front of a tag section without moves", "[Site \"s\"]\n[Event \"e\"]", true,
         "[Event \"e\"]\r\n[Site \"s\"]"},
        {"blank text", " \r\n\t ", false, ""},
        {"two games", Short + "\n\n" + Long, false, ""},
        {"moves then a game", "1. d4 *\n" + Short, false, ""},
        {"zero byte", "[Event \"x\"]\n\n1. e4 {" + std::string(1, '\0') + "} *", false, ""},
    };
    for (const auto& c : cases) {
        std::string game, why;
        ASSERT_EQ(PrepareSingleGame(c.text, game, why), c.accepted) << c.what << ": " << why;
        if (c.accepted) {
            EXPECT_EQ(game, c.written) << c.what;
        }
        // Each case gets a fresh one-game file, so a refusal shows as the file still holding
        // exactly one game.
        OpenList f(PgnFile({Short}));
        std::int32_t id = -1;
        EXPECT_EQ(f.list.AppendGame(id, c.text), c.accepted) << c.what;
        EXPECT_EQ(GameTextsOf(f.fileName).size(), c.accepted ? 2u : 1u) << c.what;
    }
}

// A symbolic link to a file in another folder is planted under the partial backup's name. The
// deletion must still succeed, leave the linked file as it was, and remove the link.
TEST(WriteSafety, TheBackupNeverFollowsALinkPlantedUnderItsName) {
    OpenList f(PgnFile({PgnGame("a"), PgnGame("b"), PgnGame("c")}));
    TempDir elsewhere;
    const std::string victim = elsewhere.Write("victim.txt", "precious");
    const std::string backup = ChooseBackupFileName(f.fileName, 2, 3);
    fs::create_symlink(victim, PartialBackupName(backup));
    ASSERT_TRUE(f.list.DeleteGame(1)) << f.list.LastError();
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    EXPECT_FALSE(fs::exists(fs::symlink_status(PartialBackupName(backup))));
    EXPECT_EQ(GameTextsOf(f.fileName), (std::vector<std::string>{PgnGame("a"), PgnGame("c")}));
}

TEST(WriteSafety, HalfWrittenBackupsAreRemovedAndATornAppendIsCutBack) {
    OpenList f(PgnFile({Short, Short}));
    const std::string original = ReadWholeFile(f.fileName);
    // What a kill leaves: a half-made backup, and an append cut short beside its marker.
    const std::string partial = PartialBackupName(ChooseBackupFileName(f.fileName, 1, 2));
    f.dir.Write(fs::path(partial).filename().string(), "half a tail");
    // The marker is named from the file's size before the append; recovery cuts the file back to
    // that size, as cutAt shows below.
    const std::string marker = ChooseAppendMarkerName(f.fileName, std::int64_t(original.size()));
    f.dir.Write(fs::path(marker).filename().string(), "");
    f.dir.Write("games.pgn", original + "\r\n\r\n[Event \"torn");
    TGameList fresh;
    fresh.OpenFile(f.fileName);
    std::int32_t id = -1;
    // A list opened on these leftovers refuses to write, and its message names the recover
    // command.
    EXPECT_FALSE(fresh.AppendGame(id, Long));
    EXPECT_NE(fresh.LastError().find("veltrano-cli recover"), std::string::npos) << fresh.LastError();
    std::vector<TLeftOverBackup> restored;
    std::string error;
    ASSERT_TRUE(RecoverFile(f.fileName, restored, error)) << error;
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored.front().cutAt, std::int64_t(original.size()));
    EXPECT_EQ(ReadWholeFile(f.fileName), original);
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_FALSE(fs::exists(marker));
    // A completed append leaves nothing beside the file.
    OpenList g(PgnFile({Short}));
    ASSERT_TRUE(g.list.AppendGame(id, Long));
    // The folder holds only the PGN file, with no backup or marker left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(g.dir.Path("")), fs::directory_iterator()), 1);
}

// 240 + 4 = 244 bytes fits a folder entry, but the backup's longer name does not, so the deletion
// fails with the system's own message and both games stay.
TEST(WriteSafety, RefusalsNameTheRealCause) {
    // A file name so long that the backup's name is longer than a folder entry may be.
    const std::string name = std::string(240, 'n') + ".pgn";
    OpenList f(PgnFile({Short, Short}), name);
    EXPECT_FALSE(f.list.DeleteGame(0));
    EXPECT_NE(f.list.LastError().find("File name too long"), std::string::npos) << f.list.LastError();
    EXPECT_EQ(GameTextsOf(f.fileName).size(), 2u);
}

}  // namespace
