// The unpacked copy of a compressed file is reused only when it is whole on the disk:
// veltrano-cli killed at any moment of an opening leaves either no record or a record
// naming a complete copy, and a copy whose sync failed is never reused.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "cli_runner.h"
#include "fault_runs.h"
#include "private_cache_home.h"
#include "store/packed/unpacked_copy.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The plain games and their zstd file, large enough that an opening takes a while.
struct PackedCorpus {
    TempDir dir;
    std::string plain, packed;
    PackedCorpus() {
        std::vector<std::string> games;
        for (int n = 0; n < 60000; ++n)
            games.push_back(PgnGame("Player " + std::to_string(n), "Opponent " + std::to_string(n % 977), 1000 + n % 1500,
                                    "Event " + std::to_string(n)) +
                            "\n1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 5. e3 O-O 6. Nf3 Nbd7 *");
        plain = PgnFile(games);
        const std::string plainFile = dir.Write("games.pgn", plain);
        packed = dir.Path("games.pgn.zst");
        EXPECT_EQ(std::system(("zstd -q -c < '" + plainFile + "' > '" + packed + "'").c_str()), 0);
    }
};

// Whether the cache holds a record for the file, and the copy it vouches for.
bool CopyIsRecorded(const std::string& packed) {
    return HasCompleteCopy(UnpackedPlaceFor(packed), *IdentityOf(packed));
}

TEST(PackedCopyKill, AKilledOpeningNeverLeavesARecordOfAShortCopy) {
    const fs::path cli = CliProgram();
    if (!fs::exists(cli)) GTEST_SKIP() << "veltrano-cli is not built beside the tests";
    PackedCorpus corpus;
    const std::vector<std::string> open = {cli.string(), "index", corpus.packed};

    PrivateCacheHome timed(corpus.dir.Path("timed"));
    const auto begin = Clock::now();
    ASSERT_EQ(Wait(Start(open)), 0);
    const auto whole = Clock::now() - begin;
    ASSERT_TRUE(CopyIsRecorded(corpus.packed));

    std::mt19937 random(34);
    int recorded = 0, unrecorded = 0;
    for (int run = 0; run < 30; ++run) {
        PrivateCacheHome cache(corpus.dir.Path("cache-" + std::to_string(run)));
        // Half the kills land near the end, where the copy is put in place and synced.
        const auto from = run % 2 == 0 ? Clock::duration::zero() : whole * 6 / 10;
        const auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole * 6 / 10).count();
        const pid_t child = Start(open);
        std::this_thread::sleep_for(from + std::chrono::microseconds(random() % std::uint64_t(span + 1)));
        kill(child, SIGKILL);
        Wait(child);

        const TUnpackedPlace place = UnpackedPlaceFor(corpus.packed);
        if (CopyIsRecorded(corpus.packed)) {
            ASSERT_EQ(ReadWholeFile(place.copy.string()), corpus.plain) << "run " << run;
            ++recorded;
        } else {
            ++unrecorded;
        }
        // Whatever was left, the next opening lists every game.
        if (run % 5 == 0) {
            const TempDir out;
            const CliResult again = RunCli(out, {"index", corpus.packed});
            ASSERT_EQ(again.exitCode, 0) << again.err;
            EXPECT_EQ(again.out, "games: 60000\n");
        }
    }
    std::cout << "killed openings: " << recorded << " left a recorded copy, " << unrecorded << " left none\n";
}

TEST(PackedCopyKill, ACopyWhoseSyncFailedIsUsedButNeverRecorded) {
    PackedCorpus corpus;
    PrivateCacheHome cache(corpus.dir.Path("cache"));
    const CliResult failed = RunCliWithFaults(corpus.dir, {"index", corpus.packed}, {{"VELTRANO_FAIL_SYNC", ".unpacked.pgn:*"}});
    ASSERT_EQ(failed.exitCode, 0) << failed.err;
    EXPECT_EQ(failed.out, "games: 60000\n");
    EXPECT_FALSE(CopyIsRecorded(corpus.packed));

    const CliResult synced = RunCli(corpus.dir, {"index", corpus.packed});
    ASSERT_EQ(synced.exitCode, 0) << synced.err;
    EXPECT_TRUE(CopyIsRecorded(corpus.packed));
}

}  // namespace
