// What an interrupted change or rebuild leaves in a record store, and openers that meet:
// the store opens with every game that was written, never with fewer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "store/records/chess_database.h"
#include "test_files.h"

namespace {

std::string Game(int n) { return "[Event \"E" + std::to_string(n) + "\"]\r\n\r\n1. e4 *"; }

std::string Bytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AppendBytes(const std::string& fileName, const std::string& bytes) {
    std::ofstream(fileName, std::ios::binary | std::ios::app) << bytes;
}

// The live games of a store opened anew, in record order.
std::vector<std::string> LiveGames(const std::string& data, bool* rebuilt = nullptr) {
    TChessDatabase store;
    store.OnBeforeRebuild = [&] {
        if (rebuilt) *rebuilt = true;
    };
    EXPECT_TRUE(store.OpenStore(data));
    std::vector<std::string> games;
    for (std::int64_t n = 0; n < store.RecordCount(); ++n) {
        std::string text;
        bool deleted = false;
        if (store.ReadGame(n, text, deleted) && !deleted) games.push_back(text);
    }
    return games;
}

struct ClosedStore {
    TempDir dir;
    std::string data = dir.Path("games.ccf");
    std::string index = dir.Path("games.ccfidx");
    explicit ClosedStore(int games) {
        TChessDatabase store;
        EXPECT_TRUE(store.OpenStore(data));
        for (int n = 0; n < games; ++n) {
            std::int64_t record = -1;
            EXPECT_TRUE(store.AppendGameText(Game(n), record));
        }
    }
    std::vector<std::string> Expected(int games) const {
        std::vector<std::string> all;
        for (int n = 0; n < games; ++n) all.push_back(Game(n));
        return all;
    }
};

// An index cut short anywhere, even inside its first slot, or overwritten with garbage
// is rebuilt from the data file.
TEST(RecordStoreRepair, AShortEmptyOrGarbageIndexIsRebuiltNeverTrusted) {
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"one byte", [](const std::string& index) { return index.substr(0, 1); }},
        {"seven bytes", [](const std::string& index) { return index.substr(0, 7); }},
        {"header only", [](const std::string& index) { return index.substr(0, 64); }},
        {"garbage", [](const std::string& index) { return std::string(index.size(), '\x5a'); }},
    };
    for (const auto& c : cases) {
        ClosedStore s(5);
        const std::string damaged = c.damage(Bytes(s.index));
        std::ofstream(s.index, std::ios::binary | std::ios::trunc) << damaged;
        bool rebuilt = false;
        EXPECT_EQ(LiveGames(s.data, &rebuilt), s.Expected(5)) << c.what;
        EXPECT_TRUE(rebuilt) << c.what;
        // The next game takes a new record instead of overwriting the first.
        TChessDatabase store;
        ASSERT_TRUE(store.OpenStore(s.data));
        std::int64_t record = -1;
        ASSERT_TRUE(store.AppendGameText(Game(5), record));
        EXPECT_EQ(record, 5);
        store.Close();
        EXPECT_EQ(LiveGames(s.data), s.Expected(6));
    }
}

TEST(RecordStoreRepair, AnInterruptedRebuildLeavesTheOldIndex) {
    ClosedStore s(20);
    std::string damaged = Bytes(s.index);
    damaged[8 * 8 + 3] = 0x7f;  // the first entry points far beyond the data
    std::ofstream(s.index, std::ios::binary | std::ios::trunc) << damaged;
    TChessDatabase store;
    store.OnProgress = [](int percent, bool& abort) { abort = percent > 10; };
    EXPECT_FALSE(store.OpenStore(s.data));
    EXPECT_EQ(Bytes(s.index), damaged);
    EXPECT_EQ(LiveGames(s.data), s.Expected(20));
}

TEST(RecordStoreRepair, DataBehindTheIndexedRecordsIsCutBackOnlyWhenItIsOneRecord) {
    const struct {
        const char* what;
        std::string extra;  // bytes an interrupted write left behind the indexed records
        int games;          // the games the store opens with
        bool rebuilt;
    } cases[] = {
        {"half a record", "\x01[Event \"torn", 3, false},
        {"one whole record", "\x01" + Game(3) + std::string(1, '\0'), 3, false},
        {"two records: entries are missing", "\x01" + Game(3) + std::string(1, '\0') + "\x01" + Game(4) +
                                                 std::string(1, '\0'), 5, true},
    };
    for (const auto& c : cases) {
        ClosedStore s(3);
        const std::string data = Bytes(s.data);
        AppendBytes(s.data, c.extra);
        bool rebuilt = false;
        EXPECT_EQ(LiveGames(s.data, &rebuilt), s.Expected(c.games)) << c.what;
        EXPECT_EQ(rebuilt, c.rebuilt) << c.what;
        if (!c.rebuilt) {
            EXPECT_EQ(Bytes(s.data), data) << c.what;
        }
    }
}

// Deleting and recreating the lock file would let an opener lock a new file while
// another holds the old one: the lock file stays the same file.
TEST(RecordStoreRepair, OpeningLocksTheLockFileWithoutReplacingIt) {
    ClosedStore s(1);
    const std::string lock = s.dir.Path("games.ccftmp");
    const std::string twin = s.dir.Path("twin");
    ASSERT_EQ(::link(lock.c_str(), twin.c_str()), 0);
    TChessDatabase store;
    ASSERT_TRUE(store.OpenStore(s.data));
    struct stat lockInfo {}, twinInfo {};
    ASSERT_EQ(::stat(lock.c_str(), &lockInfo), 0);
    ASSERT_EQ(::stat(twin.c_str(), &twinInfo), 0);
    EXPECT_EQ(lockInfo.st_ino, twinInfo.st_ino);
    // A lock taken through the other name is the same lock.
    const int other = ::open(twin.c_str(), O_RDONLY);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

// Openers that meet in a loop: a second one never gets the store while the first has it.
TEST(RecordStoreRepair, TwoOpenersNeverHoldTheStoreAtOnce) {
    ClosedStore s(1);
    const std::string inside = s.dir.Path("inside");
    std::vector<pid_t> children;
    for (int child = 0; child < 4; ++child) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int round = 0; round < 150; ++round) {
                TChessDatabase store;
                if (!store.OpenStore(s.data)) continue;
                const int marker = ::open(inside.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
                if (marker < 0) _exit(1);  // somebody else holds the store too
                ::close(marker);
                usleep(200);
                ::unlink(inside.c_str());
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

}  // namespace
