// Several processes append, insert, replace and delete games of one PGN file and of one
// record store at once, and are killed at random moments. Each keeps a log of what it
// began, which game it aimed at, and what was reported done. After recovery the file
// holds exactly the games those reports say, every one intact; an operation cut short
// by a kill happened whole or not at all.
// VELTRANO_STRESS_SECONDS sets how long the processes run (a few seconds by default).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "game_list_test_support.h"
#include "store/safety/backup_recovery.h"

namespace {

using Clock = std::chrono::steady_clock;

// A game whose whole text follows from its name, so that a damaged one is recognised.
std::string NamedGame(const std::string& name) {
    std::size_t length = std::hash<std::string>{}(name) % 5000;
    std::string padding;
    while (padding.size() < length) padding += name + ' ';
    return "[Event \"" + name + "\"]\n[White \"" + name + "\"]\n[Black \"b\"]\n\n1. e4 {" + padding + "} e5 *";
}

std::string NameOf(const std::string& game) {
    const std::size_t open = game.find('"'), close = game.find('"', open + 1);
    return open == std::string::npos || close == std::string::npos ? "" : game.substr(open + 1, close - open - 1);
}

enum class Kind { Append, Insert, Replace, Delete };

class OperationLog {
public:
    explicit OperationLog(const std::string& fileName)
        : fd_(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
    ~OperationLog() { ::close(fd_); }
    // One write per line: a kill never leaves half a line.
    void Line(const std::string& line) { (void)!::write(fd_, (line + '\n').data(), line.size() + 1); }

private:
    int fd_;
};

// One operation in one process: its game, the game it aimed at, and what became of it.
struct Operation {
    Kind kind = Kind::Append;
    std::string added, removed;
    bool done = false, refused = false;
};

bool PickLiveRow(TGameList& list, std::mt19937& random, std::int64_t& row) {
    for (int attempt = 0; attempt < 8 && list.RowCount() > 0; ++attempt) {
        row = std::int64_t(random() % std::uint64_t(list.RowCount()));
        if (list.IsLiveEntry(list.EntryOfRow(row))) return true;
    }
    return false;
}

bool RunOperation(TGameList& list, Kind kind, const std::string& name, std::mt19937& random, OperationLog& log,
                  const std::string& id) {
    std::int32_t gameID = -1;
    std::int64_t row = -1;
    if (kind == Kind::Append || !PickLiveRow(list, random, row)) return list.AppendGame(gameID, NamedGame(name));
    if (kind == Kind::Insert) return list.InsertGame(row, gameID, NamedGame(name));
    std::string target;
    if (!list.GetGame(list.EntryOfRow(row), gameID, target)) return false;
    log.Line("T " + id + " " + NameOf(target));
    if (kind == Kind::Replace) return list.ReplaceGame(gameID, NamedGame(name));
    return list.DeleteGame(row);
}

// A writer process: operations until the deadline, each logged before and after.
[[noreturn]] void Writer(const std::string& fileName, int writer, const std::string& logName, Clock::time_point end) {
    OperationLog log(logName);
    std::mt19937 random(static_cast<unsigned>(writer * 7919 + ::getpid()));
    for (int n = 0; Clock::now() < end; ++n) {
        std::vector<TLeftOverBackup> restored;
        std::string error;
        if (!FindLeftOverBackups(fileName).empty()) RecoverFile(fileName, restored, error);
        const auto kind = static_cast<Kind>(random() % 4);
        const std::string id = std::to_string(n), name = "w" + std::to_string(writer) + "-" + id;
        log.Line("B " + id + " " + std::to_string(int(kind)) + " " + name);
        TGameList list;
        const bool done = list.OpenFile(fileName) == TOpenResult::Opened && list.HoldWriteLock() &&
                          RunOperation(list, kind, name, random, log, id);
        log.Line((done ? "D " : "R ") + id);
    }
    _exit(0);
}

std::map<std::string, Operation> ReadLogs(const std::vector<std::string>& logs) {
    std::map<std::string, Operation> operations;
    for (std::size_t writer = 0; writer < logs.size(); ++writer) {
        std::ifstream in(logs[writer]);
        std::string mark, id;
        while (in >> mark >> id) {
            Operation& op = operations[std::to_string(writer) + "/" + id];
            if (mark == "B") {
                int kind = 0;
                in >> kind >> op.added;
                op.kind = static_cast<Kind>(kind);
            } else if (mark == "T") {
                in >> op.removed;
            } else {
                (mark == "D" ? op.done : op.refused) = true;
            }
        }
    }
    return operations;
}

// Checks the games found against the logged operations; returns what is wrong.
std::string Disagreements(const std::vector<std::string>& games, const std::vector<std::string>& seeds,
                          const std::map<std::string, Operation>& operations) {
    std::ostringstream wrong;
    std::set<std::string> present;
    for (const auto& game : games) {
        const std::string name = NameOf(game);
        if (game != NamedGame(name)) wrong << "damaged game " << name.substr(0, 40) << "; ";
        if (!present.insert(name).second) wrong << "twice: " << name << "; ";
    }
    std::set<std::string> mayBeAdded(seeds.begin(), seeds.end()), mustBeAdded = mayBeAdded, removedForSure;
    std::multiset<std::string> mayBeRemoved;
    for (const auto& [id, op] : operations) {
        const bool replaceOrDelete = op.kind == Kind::Replace || op.kind == Kind::Delete;
        if (op.refused) continue;
        // A replace or delete that found no game to aim at appended its game instead.
        const bool adds = op.kind != Kind::Delete || op.removed.empty();
        if (adds) (op.done ? mustBeAdded : mayBeAdded).insert(op.added);
        if (replaceOrDelete && !op.removed.empty()) {
            if (op.done) removedForSure.insert(op.removed);
            else mayBeRemoved.insert(op.removed);
        }
    }
    for (const auto& name : present)
        if ((!mayBeAdded.count(name) && !mustBeAdded.count(name)) || removedForSure.count(name))
            wrong << "should not be there: " << name << "; ";
    for (const auto& name : mustBeAdded)
        if (!present.count(name) && !removedForSure.count(name) && !mayBeRemoved.count(name))
            wrong << "lost: " << name << "; ";
    for (const auto& [id, op] : operations) {
        // A replace cut short: the old game or the new one, never both, never neither.
        if (op.done || op.refused || op.kind != Kind::Replace || op.removed.empty()) continue;
        const bool oldThere = present.count(op.removed), newThere = present.count(op.added);
        if (oldThere && newThere) wrong << "both old and new of a replace: " << op.added << "; ";
        // Neither is there only when another operation removed the one that stayed.
        const bool oldRemovedElsewhere = removedForSure.count(op.removed) || mayBeRemoved.count(op.removed) > 1;
        const bool newRemovedElsewhere = removedForSure.count(op.added) || mayBeRemoved.count(op.added) > 0;
        if (!oldThere && !newThere && !oldRemovedElsewhere && !newRemovedElsewhere)
            wrong << "replace lost both: " << op.added << "; ";
    }
    return wrong.str();
}

std::vector<std::string> LiveGames(const std::string& fileName) {
    TGameList list;
    EXPECT_EQ(list.OpenFile(fileName), TOpenResult::Opened);
    std::vector<std::string> games;
    for (std::int64_t entry = 0; entry < list.EntryCount(); ++entry) {
        std::int32_t id = -1;
        std::string text;
        if (list.IsLiveEntry(entry) && list.GetGame(entry, id, text)) games.push_back(text);
    }
    return games;
}

int StressSeconds() {
    const char* seconds = std::getenv("VELTRANO_STRESS_SECONDS");
    return seconds ? std::max(1, std::atoi(seconds)) : 4;
}

void RunKilledWriters(const std::string& fileName, const TempDir& dir) {
    const std::vector<std::string> seeds = {"seed-a", "seed-b", "seed-c"};
    {
        TGameList list;
        ASSERT_NE(list.OpenFile(fileName), TOpenResult::OpenFailed);
        for (const auto& seed : seeds) {
            std::int32_t id = -1;
            ASSERT_TRUE(list.AppendGame(id, NamedGame(seed))) << list.LastError();
        }
    }
    const auto end = Clock::now() + std::chrono::seconds(StressSeconds());
    std::mt19937 random(4242);
    std::vector<std::string> logs;
    std::map<pid_t, int> running;
    auto start = [&] {
        const int writer = int(logs.size());
        logs.push_back(dir.Path("log" + std::to_string(writer)));
        const pid_t pid = fork();
        if (pid == 0) Writer(fileName, writer, logs.back(), end);
        running[pid] = writer;
    };
    for (int n = 0; n < 3; ++n) start();
    int kills = 0;
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + random() % 120));
        auto victim = running.begin();
        std::advance(victim, random() % running.size());
        ::kill(victim->first, SIGKILL);
        ::waitpid(victim->first, nullptr, 0);
        running.erase(victim);
        ++kills;
        start();
    }
    for (const auto& [pid, writer] : running) ::waitpid(pid, nullptr, 0);

    std::vector<TLeftOverBackup> restored;
    std::string error;
    ASSERT_TRUE(RecoverFile(fileName, restored, error)) << error;
    const auto operations = ReadLogs(logs);
    int done = 0;
    for (const auto& entry : operations) done += entry.second.done;
    const auto games = LiveGames(fileName);
    std::cout << fileName.substr(fileName.rfind('/') + 1) << ": " << operations.size() << " operations, " << done
              << " done, " << kills << " processes killed, " << games.size() << " games at the end\n";
    EXPECT_GT(done, 0);
    EXPECT_EQ(Disagreements(games, seeds, operations), "");
}

TEST(ConcurrentWriters, KilledWritersOfAPgnFileLeaveExactlyTheGamesReportedDone) {
    TempDir dir;
    RunKilledWriters(dir.Write("games.pgn", ""), dir);
}

TEST(ConcurrentWriters, KilledWritersOfARecordStoreLeaveExactlyTheGamesReportedDone) {
    TempDir dir;
    RunKilledWriters(dir.Path("games.ccf"), dir);
}

}  // namespace
