// Reading the games a scan has found while it still runs on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game_list_test_support.h"

namespace {

std::string NumberedFile(int games) {
    std::vector<std::string> texts;
    for (int n = 0; n < games; ++n) texts.push_back(PgnGame("Player " + std::to_string(n)));
    return PgnFile(texts);
}

TEST(FoundGames, AreReadWhileTheScanRunsAndNoneAreFoundOutsideAScan) {
    TempDir dir;
    const int games = 200000;
    const std::string fileName = dir.Write("many.pgn", NumberedFile(games));
    TGameList list;
    EXPECT_EQ(list.GamesFound(), 0);
    // Each report holds the scan a moment, as the window's answer does.
    std::atomic<int> reports = 0;
    list.OnPGNTrace = [&](int, TCancelMode&) {
        ++reports;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    std::jthread scan([&] { list.OpenFile(fileName); });
    std::int64_t seen = 0, readWhileScanning = 0;
    while (!list.Busy()) std::this_thread::yield();
    while (list.Busy()) {
        const std::int64_t found = list.GamesFound();
        if (found == 0 && seen > 0) break;  // the scan is over; the list makes its rows
        ASSERT_GE(found, seen) << "the count went back";
        seen = found;
        if (found == 0) continue;
        // The last game found and a game near the start, both whole.
        for (const std::int64_t entry : {found - 1, found / 3}) {
            std::int32_t id = -1;
            std::string text;
            if (!list.Busy()) break;
            ASSERT_TRUE(list.GetFoundGame(entry, id, text)) << entry;
            EXPECT_EQ(id, entry);
            EXPECT_EQ(text, PgnGame("Player " + std::to_string(entry)));
            ASSERT_TRUE(list.LoadFoundRowTags(entry));
            EXPECT_EQ(list.Header().White, "Player " + std::to_string(entry));
            ++readWhileScanning;
        }
        std::int32_t id = -1;
        std::string text;
        EXPECT_FALSE(list.Busy() && list.GetFoundGame(found + 1000000, id, text)) << "a game not found yet";
    }
    scan.join();
    EXPECT_GT(reports.load(), 2);
    EXPECT_GT(readWhileScanning, 0);
    EXPECT_EQ(list.GamesFound(), 0);
    EXPECT_EQ(list.GameTotal(), games);
    // Once the list is idle, the same reads go through the rows.
    std::int32_t id = -1;
    std::string text;
    ASSERT_TRUE(list.GetFoundGame(games - 1, id, text));
    EXPECT_EQ(text, PgnGame("Player " + std::to_string(games - 1)));
}

}  // namespace
