// veltrano-cli's game commands end to end: listing, sorting, reading, deleting, and
// refusals that say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <sys/inotify.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli_runner.h"
#include "fault_runs.h"
#include "game_list_test_support.h"

namespace {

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

// A game too long to be held while the file is scanned is read afterwards and sorted
// in its place among the others.
TEST_F(CliGames, AVeryLongGameIsListedAndSortedInItsPlace) {
    const std::string longGame = PgnGame("zz", "w", 1500) + " {" + std::string(3u << 20, 'x') + "}";
    const std::string file = dir_.Write("long.pgn", PgnFile({PgnGame("b", "x", 999), longGame, PgnGame("c", "z", 2000)}));
    EXPECT_EQ(RunCli(dir_, {"games", file, "--sort", "white"}).out, "1\tb\tx\tE\t\t*\n3\tc\tz\tE\t\t*\n2\tzz\tw\tE\t\t*\n");
    EXPECT_EQ(RunCli(dir_, {"games", file, "--sort", "whiteelo"}).out, "1\tb\tx\tE\t\t*\n2\tzz\tw\tE\t\t*\n3\tc\tz\tE\t\t*\n");
}

// The games are read as the scan hands them over; from a game too long to be held on,
// the rest are read after the scan, still in file order and with their own numbers.
TEST_F(CliGames, GamesAfterAVeryLongOneAreReadInFileOrder) {
    const auto withMoves = [](const std::string& white, const std::string& moves) {
        const std::string game = PgnGame(white);
        return game.substr(0, game.rfind('\n') + 1) + moves;
    };
    const std::string file = dir_.Write("long.pgn", PgnFile({withMoves("a", "1. d4 d5 *"),
                                                             withMoves("b", "1. e4 e5 {" + std::string(3u << 20, 'x') + "} *"),
                                                             withMoves("c", "1. c4 c5 *"), withMoves("d", "1. Nf3 Nf6 2. Ke3 *")}));
    EXPECT_EQ(RunCli(dir_, {"moves", file}).out, "d2d4 d7d5\ne2e4 e7e5\nc2c4 c7c5\ng1f3 g8f6\n");
    const CliResult check = RunCli(dir_, {"check", file});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out.rfind("game 4: ", 0), 0u) << check.out;
    EXPECT_NE(check.out.find("\ngames: 4, errors: 1, plies: 8\n"), std::string::npos) << check.out;
}

// A pipe would hold the opening command until a writer came, a device such as /dev/zero
// never ends: every command that reads games refuses them by name, without opening them.
TEST_F(CliGames, ReadingCommandsRefuseWhatIsNotARegularFile) {
    const std::string pipe = dir_.Path("pipe.pgn"), storePipe = dir_.Path("pipe.ccf"), zero = dir_.Path("zero.pgn");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(storePipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string into = dir_.Path("classified");
    for (const std::string& file : {pipe, storePipe, zero, std::string("/dev/zero")}) {
        const std::vector<std::vector<std::string>> commands = {
            {"index", file}, {"games", file}, {"get", file, "1"}, {"tags", file, "1"}, {"check", file},
            {"pgn", file}, {"moves", file}, {"eco", file}, {"classify", "year", file, "--into", into},
            {"sort", "white", file, dir_.Path("sorted.pgn")}, {"merge", dir_.Path("merged.pgn"), file},
        };
        for (const auto& args : commands) {
            // The watchdog turns a hang into a failure of this test.
            const CliResult result = RunCli(dir_, args, {.watchdogSeconds = 10});
            EXPECT_EQ(result.exitCode, 1) << args[0] << " " << file;
            EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << args[0] << " " << file << ": " << result.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("sorted.pgn")));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("merged.pgn")));
}

// A gap of zero bytes between two games (a hole of a sparse file here, which costs no disk)
// makes the first game's span far longer than any game: every reader reports that game
// unreadable without holding it, and reads the game after it, in an address space far
// smaller than the span.
TEST_F(CliGames, AGameSpanOverTheSizeLimitIsUnreadableAndNeverHeld) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under the address-space limit";
#endif
    constexpr off_t Gap = off_t{320} << 20;
    const ChildLimits limits{.addressSpace = rlim_t{256} << 20, .watchdogSeconds = 300};
    const std::string file = dir_.Path("gap.pgn");
    {
        const std::string first = PgnGame("a"), second = "\n" + PgnGame("b", "y", 0, "Late") + "\n";
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, first.data(), first.size(), 0), ssize_t(first.size()));
        ASSERT_EQ(::pwrite(fd, second.data(), second.size(), off_t(first.size()) + Gap), ssize_t(second.size()));
        ::close(fd);
    }
    const std::string tooLong = "game 1: Error reading moves: the game is longer than 64 MB: it is not read\n";
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string outPart, err;
    } cases[] = {
        {{"check", file}, 1, tooLong + "games: 2, errors: 1, plies: 2\n", ""},
        {{"moves", file}, 0, "\ne2e4 e7e5\n", tooLong},
        {{"pgn", file}, 0, "[Event \"Late\"]", tooLong},
        {{"eco", file}, 0, "2\tC20\t", tooLong},
        {{"games", file}, 0, "2\tb\ty\tLate\t\t*\n", ""},
        {{"get", file, "1"}, 1, "", "veltrano-cli: game at row 1 cannot be read (or is deleted): the game is longer than 64 MB: it is not read\n"},
        {{"sort", "white", file, dir_.Path("sorted.pgn")}, 0, "unreadable", ""},
        {{"merge", dir_.Path("merged.pgn"), file}, 0, "unreadable", ""},
        {{"classify", "event", file, "--into", dir_.Path("classified")}, 0, "unreadable, left out: 1 (games 1)", ""},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(dir_, c.args, limits);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << ": " << result.err;
        EXPECT_NE(result.out.find(c.outPart), std::string::npos) << c.args[0] << ": " << result.out;
        EXPECT_EQ(result.err, c.err) << c.args[0];
    }
    EXPECT_NE(ReadWholeFile(dir_.Path("merged.pgn")).find("[Event \"Late\"]"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir_.Path("sorted.pgn")).find("[Event \"Late\"]"), std::string::npos);
}

// A record store of games a, b and c, made through the program.
std::string StoreOfThreeGames(const TempDir& dir) {
    const std::string store = dir.Path("games.ccf");
    for (const char* white : {"a", "b", "c"})
        EXPECT_EQ(RunCli(dir, {"append", store, dir.Write("g.pgn", PgnGame(white))}).exitCode, 0);
    return store;
}

// Whichever opening of the store's files fails, a replace either replaces the game or
// says it was refused: never does it append the game instead.
TEST_F(CliGames, ARecordStoreReplaceWhoseStoreCannotBeOpenedIsRefusedNotAppended) {
    bool refused = false, replaced = false;
    for (const char* file : {".ccf", ".ccfidx"}) {
        for (int nth = 1; nth <= 8; ++nth) {
            TempDir dir;
            const std::string store = StoreOfThreeGames(dir);
            const std::string game = dir.Write("new.pgn", PgnGame("n"));
            const std::string fault = file + (":" + std::to_string(nth));
            const CliResult result = RunCliWithFaults(dir, {"replace", store, "1", game}, {{"VELTRANO_FAIL_OPEN", fault}});
            const std::string games = RunCli(dir, {"games", store}).out;
            if (result.exitCode == 0) {
                replaced = true;
                EXPECT_EQ(result.out, "GameID 1\n") << fault;
                EXPECT_EQ(games, "1\ta\tB\tE\t\t*\n2\tn\tB\tE\t\t*\n3\tc\tB\tE\t\t*\n") << fault;
            } else {
                refused = true;
                EXPECT_NE(result.err.find("Too many open files"), std::string::npos) << fault << ": " << result.err;
                EXPECT_EQ(games, "1\ta\tB\tE\t\t*\n2\tb\tB\tE\t\t*\n3\tc\tB\tE\t\t*\n") << fault;
            }
        }
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(replaced);
}

// Whichever sync of a delete fails, the report says what happened: refused with the game
// still there, or deleted (and, when a sync failed, that the deletion might not last).
TEST_F(CliGames, ARecordStoreDeleteReportsWhatHappenedWhenASyncFails) {
    bool deletedNotForSure = false;
    for (const char* file : {".ccf", ".ccfidx"}) {
        for (int nth = 1; nth <= 3; ++nth) {
            TempDir dir;
            const std::string store = StoreOfThreeGames(dir);
            const std::string fault = file + (":" + std::to_string(nth));
            const CliResult result = RunCliWithFaults(dir, {"delete", store, "2"}, {{"VELTRANO_FAIL_SYNC", fault}});
            const std::string games = RunCli(dir, {"games", store}).out;
            if (games.find("\tdeleted\n") == std::string::npos) {
                EXPECT_EQ(result.exitCode, 1) << fault;
                EXPECT_EQ(result.out, "") << fault;
                EXPECT_NE(result.err.find("refused to delete row 2"), std::string::npos) << fault << ": " << result.err;
                continue;
            }
            EXPECT_EQ(games, "1\ta\tB\tE\t\t*\n2\tError\t...\t\t\t*\tdeleted\n3\tc\tB\tE\t\t*\n") << fault;
            EXPECT_EQ(result.out, "deleted 1 game\n") << fault;
            if (result.exitCode != 0) {
                deletedNotForSure = true;
                EXPECT_NE(result.err.find("row 2: the game is deleted, but not for sure: Input/output error"),
                          std::string::npos) << fault << ": " << result.err;
            }
        }
    }
    EXPECT_TRUE(deletedNotForSure);
}

// Text after a zero byte or after the result is a reading error of its game in every
// command that reads games, and the file tools copy such a game whole. Zero bytes that
// only pad the end are no error.
TEST_F(CliGames, TextAfterAZeroByteOrTheResultIsReportedAndNotDropped) {
    using namespace std::string_literals;
    const std::string afterZero = "[Event \"E\"]\n[White \"z\"]\n\n1. e4 e5 2. Nf3 \0 Nc6 3. Bb5 *"s;
    const std::string afterResult = "[Event \"E\"]\n[White \"r\"]\n\n1. e4 e5 1-0 2. Nf3 *";
    const std::string padded = "[Event \"E\"]\n[White \"p\"]\n\n1. d4 d5 *\n\0\0\0\n"s;
    const std::string file = dir_.Write("odd.pgn", PgnFile({afterZero, afterResult, padded}));
    const std::string errors = "game 1: Error reading moves: text after a zero byte\n"
                               "game 2: Error reading moves: text after the result \"1-0\"\n";

    const CliResult check = RunCli(dir_, {"check", file});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, errors + "games: 3, errors: 2, plies: 7\n");
    const CliResult pgn = RunCli(dir_, {"pgn", file});
    EXPECT_EQ(pgn.err, errors);
    EXPECT_NE(pgn.out.find("\n1.e4 e5 2.Nf3 *\n"), std::string::npos) << pgn.out;

    const std::string merged = dir_.Path("merged.pgn");
    const CliResult merge = RunCli(dir_, {"merge", merged, file});
    EXPECT_NE(merge.out.find("unreadable, copied as they stand: 2 (games 1, 2)"), std::string::npos) << merge.out;
    const std::string sorted = dir_.Path("sorted.pgn");
    EXPECT_EQ(RunCli(dir_, {"sort", "white", file, sorted}).exitCode, 0);
    for (const std::string& target : {merged, sorted}) {
        const std::string written = ReadWholeFile(target);
        EXPECT_NE(written.find("\0 Nc6 3. Bb5 *"s), std::string::npos) << target;
        EXPECT_NE(written.find("1-0 2. Nf3 *"), std::string::npos) << target;
    }
}

// The standard array with fewer castling rights is no standard start: its FEN is printed.
TEST_F(CliGames, TagsPrintAFenWhoseCastlingRightsDifferFromTheStandardStart) {
    const std::string fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w K - 0 1";
    const std::string file = dir_.Write("fen.pgn", "[Event \"E\"]\n[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n1. e4 *\n");
    EXPECT_NE(RunCli(dir_, {"tags", file, "1"}).out.find("[FEN \"" + fen + "\"]\r\n[SetUp \"1\"]\r\n"), std::string::npos);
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
    EXPECT_EQ(ReadWholeFile(file_), PgnGame("n") + "\n\n" + PgnGame("a", "y", 1000));
}

// A file whose lines end in a lone CR holds as many games as its twin with LF, and a
// change keeps the other games byte for byte and writes the new one with CR.
TEST_F(CliGames, ChangesToAFileWithCrLineEndsKeepTheOtherGamesAndTheLineEnds) {
    const auto crOnly = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', '\r');
        return text;
    };
    const std::string a = crOnly(PgnGame("a")), b = crOnly(PgnGame("b")), c = crOnly(PgnGame("c"));
    const std::string file = dir_.Write("cr.pgn", crOnly(PgnFile({PgnGame("a"), PgnGame("b"), PgnGame("c")})) + "\r");
    const std::string game = dir_.Write("new.pgn", PgnGame("n"));
    const std::string n = crOnly(PgnGame("n"));
    EXPECT_EQ(RunCli(dir_, {"index", file}).out, "games: 3\n");
    EXPECT_EQ(RunCli(dir_, {"replace", file, "1", game}).out, "GameID 1\n");
    EXPECT_EQ(ReadWholeFile(file), a + "\r\r" + n + "\r\r" + c + "\r");
    EXPECT_EQ(RunCli(dir_, {"insert", file, "1", game}).out, "GameID 3\n");
    EXPECT_EQ(RunCli(dir_, {"delete", file, "3"}).out, "deleted 1 game\n");
    EXPECT_EQ(ReadWholeFile(file), n + "\r\r" + a + "\r\r" + c + "\r");
    EXPECT_EQ(RunCli(dir_, {"append", file, game}).out, "GameID 3\n");
    EXPECT_EQ(ReadWholeFile(file), n + "\r\r" + a + "\r\r" + c + "\r\r" + n + "\r");
    EXPECT_EQ(RunCli(dir_, {"games", file}).out, "1\tn\tB\tE\t\t*\n2\ta\tB\tE\t\t*\n3\tc\tB\tE\t\t*\n4\tn\tB\tE\t\t*\n");
}

TEST_F(CliGames, OutOfRangeGameIDsAndRowsAndGameFilesThatAreNoGameAreRefused) {
    const std::string before = ReadWholeFile(file_);
    const std::string game = dir_.Write("new.pgn", PgnGame("n"));
    const std::string two = dir_.Write("two.pgn", PgnFile({PgnGame("p"), PgnGame("q")}));
    const std::string blank = dir_.Write("blank.pgn", "\n \n");
    // No tag and no move the reader can read, as any text file that is no game.
    const std::string noGame = dir_.Write("passwd", "root:x:0:0:root:/root:/bin/bash\nuser:x:1000:1000::/home/user:\n");
    const std::string badMove = dir_.Write("bad.pgn", "[Event \"E\"]\n\n1. e4 e5 2. Nf6 *\n");
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string errPart;
    } cases[] = {
        {{"replace", file_, "4294967297", game}, 2, "GAMEID 4294967297 is not between 0 and 2147483647"},
        {{"replace", file_, "-1", game}, 2, "is not between"},
        {{"insert", file_, "0", game}, 2, "ROW 0 is not between 1 and 3"},
        {{"insert", file_, "-1", game}, 2, "ROW -1 is not between 1 and 3"},
        {{"insert", file_, "4", game}, 2, "ROW 4 is not between 1 and 3"},
        {{"append", file_, two}, 1, "more than one game"},
        {{"append", file_, blank}, 1, "holds no game"},
        {{"append", file_, "/dev/zero"}, 1, "larger than 64 MB"},
        {{"append", dir_.Path("fresh.pgn"), blank}, 1, "holds no game"},
        {{"append", file_, noGame}, 1, "refused: Error reading moves: cannot read the move \"root:x:0:0:root:/root:/bin/bash\""},
        {{"insert", file_, "1", noGame}, 1, "cannot read the move"},
        {{"replace", file_, "1", badMove}, 1, "refused: Error reading moves: cannot read the move \"Nf6\""},
        {{"append", dir_.Path("fresh.pgn"), noGame}, 1, "cannot read the move"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(dir_, c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << " " << c.args[2];
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
    }
    EXPECT_EQ(ReadWholeFile(file_), before);
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("fresh.pgn")));  // a refused append makes no file
}

// A command that only reads opens the file for reading only: it works without write
// permission and leaves no lock or backup file. Closing a file opened for writing is
// seen by inotify even when nothing was written (and even for root, whom permissions
// do not stop).
TEST_F(CliGames, ReadingCommandsOpenTheFileForReadingOnly) {
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, file_.c_str(), IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB), 0);
    ASSERT_GE(inotify_add_watch(watch, dir_.Path("").c_str(), IN_CREATE | IN_MOVED_TO), 0);
    const std::vector<std::vector<std::string>> commands = {
        {"index", file_}, {"index", file_, "--offsets"}, {"games", file_}, {"get", file_, "1"}, {"tags", file_, "1"},
        {"check", file_}, {"pgn", file_}, {"moves", file_}, {"eco", file_},
    };
    for (const auto& args : commands) {
        // The output goes to another folder, which is not watched.
        std::vector<std::string> command = args;
        command.insert(command.begin(), CliProgram().string());
        EXPECT_EQ(Wait(Start(command)), 0) << args[0];
        alignas(inotify_event) char events[4096];
        const ssize_t read = ::read(watch, events, sizeof events);
        std::string seen;
        for (ssize_t at = 0; at < read;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            seen += std::to_string(event->mask) + (event->len ? std::string(" ") + event->name : "") + "; ";
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        EXPECT_EQ(seen, "") << args[0];
    }
    close(watch);
}

TEST_F(CliGames, ARecordStoreWithDeletedGamesIsReadToItsLastGame) {
    const std::string store = dir_.Path("games.ccf");
    for (const char* white : {"a", "b", "c", "d", "e"})
        ASSERT_EQ(RunCli(dir_, {"append", store, dir_.Write("g.pgn", PgnGame(white))}).exitCode, 0);
    ASSERT_EQ(RunCli(dir_, {"delete", store, "1", "3"}).exitCode, 0);
    EXPECT_EQ(RunCli(dir_, {"check", store}).out, "games: 3, errors: 0, plies: 6\n");
    EXPECT_EQ(RunCli(dir_, {"moves", store}).out, "e2e4 e7e5\ne2e4 e7e5\ne2e4 e7e5\n");
    const std::string pgn = RunCli(dir_, {"pgn", store}).out;
    for (const char* white : {"\"b\"", "\"d\"", "\"e\""}) EXPECT_NE(pgn.find(white), std::string::npos) << white;
    EXPECT_EQ(pgn.find("\"a\""), std::string::npos);
}

// A tag that one game has and the next lacks is not carried over, neither into the line
// nor into the key; the program's list sorts by every key into the command's order.
TEST_F(CliGames, EveryKeySortsAlikeInTheCommandAndTheListWithNoTagCarriedOver) {
    const std::string file = dir_.Write("tags.pgn", PgnFile({
        "[Event \"Open\"]\n[Site \"Rome\"]\n[Date \"1990.01.01\"]\n[White \"m\"]\n[Black \"k\"]\n[Result \"1-0\"]\n"
        "[Annotator \"an\"]\n[ECO \"B01\"]\n[WhiteElo \"2600\"]\n[BlackElo \"2500\"]\n[PlyCount \"40\"]\n\n1. e4 1-0",
        "[Event \"?\"]\n[White \"a\"]\n\n1. d4 *",
        "[Event \"Cup\"]\n[WHITE \"z\"]\n[date \"1985.??.??\"]\n[whiteelo \"2400\"]\n[PlyCount \"10\"]\n[ECO \"A00\"]\n\n1. c4 *",
        "[Event \"?\"]\n[White \"b\"]\n\n1. Nf3 *",
    }));
    EXPECT_EQ(RunCli(dir_, {"games", file}).out,
              "1\tm\tk\tOpen, Rome\t1990\t1-0\n2\ta\tN.N.\t\t\t*\n3\tz\tN.N.\tCup\t1985\t*\n4\tb\tN.N.\t\t\t*\n");
    // Four rows are put in order by insertion, so equal keys keep file order.
    const std::pair<TSortKey, std::string> orders[] = {
        {TSortKey::FileOrder, "1 2 3 4"}, {TSortKey::White, "2 4 1 3"}, {TSortKey::Black, "2 3 4 1"},
        {TSortKey::Event, "2 4 3 1"},     {TSortKey::Annotator, "2 3 4 1"}, {TSortKey::Site, "2 3 4 1"},
        {TSortKey::Result, "2 3 4 1"},    {TSortKey::ECO, "2 4 3 1"},      {TSortKey::Year, "2 4 3 1"},
        {TSortKey::WhiteElo, "2 4 3 1"},  {TSortKey::BlackElo, "2 3 4 1"}, {TSortKey::MoveCount, "2 4 3 1"},
    };
    for (const auto& [key, order] : orders) {
        const std::string name(SortKeyName(key));
        std::string command;
        std::istringstream lines(RunCli(dir_, {"games", file, "--sort", name}).out);
        for (std::string line; std::getline(lines, line);) command += (command.empty() ? "" : " ") + line.substr(0, line.find('\t'));
        EXPECT_EQ(command, order) << name;
        TGameList list;
        list.OpenFile(file);
        list.SortBy(key);
        std::string rows;
        for (std::int64_t row = 0; row < list.RowCount(); ++row)
            rows += (rows.empty() ? "" : " ") + std::to_string(list.EntryOfRow(row) + 1);
        EXPECT_EQ(rows, order) << name;
    }
}

}  // namespace
