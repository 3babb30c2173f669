// Deleting several games in one rewrite: the file ends exactly as deleting them one by one
// from the first would leave it, the list's rows, filter and entries follow, and a refused
// or record-store deletion behaves as single deletes do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game_list_test_support.h"
#include "store/find/header_index.h"
#include "store/safety/backup_recovery.h"

namespace {

// Gaps of different widths between the games, CRLF in one of them and text after the last,
// so that which bytes go with a game shows.
std::string UnevenFile() {
    std::string file;
    const std::vector<std::string> gaps = {"\n\n", "\n", "\r\n\r\n", "\n\n\n\n", "\n\n", "\n", "\n\n"};
    for (int n = 0; n < 8; ++n) {
        file += PgnGame("P" + std::to_string(n), "Q", 1000 + n, "Event " + std::to_string(n));
        file += n < 7 ? gaps[std::size_t(n)] : "\n\n% trailing note\n";
    }
    return file;
}

// The file after deleting the entries one at a time, the lowest first.
std::string AfterSingleDeletes(const std::string& original, std::vector<std::int64_t> entries) {
    OpenList f(original);
    std::sort(entries.begin(), entries.end());
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_TRUE(f.list.DeleteGame(entries[k] - std::int64_t(k))) << f.list.LastError();
    return ReadWholeFile(f.fileName);
}

TEST(DeleteGames, OnePassLeavesTheBytesOfSingleDeletesFromTheFirst) {
    const std::string original = UnevenFile();
    const std::vector<std::vector<std::int64_t>> cases = {
        {0}, {7}, {3}, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 3, 4}, {6, 7}, {0, 7}, {1, 3, 5, 7}, {5, 1, 5, 3},
    };
    for (const auto& rows : cases) {
        OpenList f(original);
        std::vector<std::string> whites = f.RowWhites();
        std::int64_t deleted = -1;
        ASSERT_TRUE(f.list.DeleteGames(rows, deleted)) << f.list.LastError();
        std::vector<std::int64_t> unique = rows;
        std::sort(unique.begin(), unique.end());
        unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
        EXPECT_EQ(deleted, std::int64_t(unique.size()));
        const std::string expected = AfterSingleDeletes(original, unique);
        EXPECT_EQ(ReadWholeFile(f.fileName), expected) << "rows " << ::testing::PrintToString(rows);
        EXPECT_TRUE(FindLeftOverBackups(f.fileName).empty());

        // The list's picture of the file is the file's own.
        for (auto at = unique.rbegin(); at != unique.rend(); ++at) whites.erase(whites.begin() + *at);
        EXPECT_EQ(f.RowWhites(), whites);
        OpenList reread(expected);
        ASSERT_EQ(f.list.EntryCount(), reread.list.EntryCount());
        for (std::int64_t entry = 0; entry < f.list.EntryCount(); ++entry)
            EXPECT_EQ(f.Text(entry), reread.Text(entry)) << "entry " << entry;
    }
}

// Sorted and filtered, the rows left show the same games in the same order, the filter
// keeps its notes and marks, and the header index kept beside the list loses the same games.
TEST(DeleteGames, SortedRowsTheFilterAndTheIndexFollow) {
    OpenList f(UnevenFile());
    THeaderIndex index;
    for (std::int64_t entry = 0; entry < f.list.EntryCount(); ++entry) index.AddGame(f.Text(entry));
    f.list.OnEntriesRemoved = [&](std::span<const std::int64_t> entries) { index.RemoveEntries(entries); };
    f.list.SortBy(TSortKey::WhiteElo);
    f.list.SortBy(TSortKey::WhiteElo);  // again: descending
    ASSERT_EQ(f.RowWhites(), (std::vector<std::string>{"P7", "P6", "P5", "P4", "P3", "P2", "P1", "P0"}));
    TGameFilter filter;
    filter.Add(1, "one");
    filter.Add(4, "four");
    filter.Add(6, "six");
    filter.SetMarked(6, true);
    f.list.SetFilter(filter);

    std::int64_t deleted = 0;
    // Rows 3 and 6 show P4 and P1; row 0 shows P7.
    ASSERT_TRUE(f.list.DeleteGames(std::vector<std::int64_t>{6, 0, 3}, deleted)) << f.list.LastError();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(f.RowWhites(), (std::vector<std::string>{"P6", "P5", "P3", "P2", "P0"}));
    const TGameFilter* kept = f.list.Filter();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Entries(), (std::vector<std::int64_t>{4}));  // P6, entry 6 before
    EXPECT_EQ(kept->NoteOf(4), "six");
    EXPECT_TRUE(kept->Marked(4));
    ASSERT_EQ(index.Size(), 5u);
    const std::vector<std::string> whites = {"P0", "P2", "P3", "P5", "P6"};
    for (std::size_t entry = 0; entry < whites.size(); ++entry) {
        EXPECT_EQ(index.White(entry), whites[entry]);
        EXPECT_EQ(index.Facts(entry).whiteElo, 1000 + std::stoi(whites[entry].substr(1)));
    }
}

TEST(DeleteGames, ARefusedDeletionLeavesFileAndListAlone) {
    const std::string original = UnevenFile();
    OpenList f(original);
    std::int64_t deleted = -1;
    EXPECT_FALSE(f.list.DeleteGames(std::vector<std::int64_t>{1, 8}, deleted));
    EXPECT_EQ(deleted, 0);
    EXPECT_NE(f.list.LastError().find("no row 9"), std::string::npos) << f.list.LastError();

    // Another program appends: the offsets the list holds are stale.
    std::ofstream(f.fileName, std::ios::app) << "\n\n" << PgnGame("Late");
    EXPECT_FALSE(f.list.DeleteGames(std::vector<std::int64_t>{1, 2}, deleted));
    EXPECT_NE(f.list.LastError().find("changed by another program"), std::string::npos) << f.list.LastError();
    EXPECT_EQ(ReadWholeFile(f.fileName), original + "\n\n" + PgnGame("Late"));
    EXPECT_EQ(f.list.RowCount(), 8);

    EXPECT_TRUE(f.list.DeleteGames(std::vector<std::int64_t>{}, deleted));
    EXPECT_EQ(deleted, 0);
}

TEST(DeleteGames, ARecordStoreMarksEachGameDeleted) {
    TempDir dir;
    TGameList list;
    list.BeforeCreatePGNFile = [](const std::string&, bool& create) { create = true; };
    ASSERT_EQ(list.OpenFile(dir.Path("games.ccf")), TOpenResult::Opened);
    for (int n = 0; n < 5; ++n) {
        std::int32_t id = -1;
        ASSERT_TRUE(list.AppendGame(id, PgnGame("S" + std::to_string(n)))) << list.LastError();
    }
    std::vector<std::int64_t> changed;
    list.OnEntryChanged = [&](TGameList::TEntryChange change, std::int64_t entry, std::string_view) {
        if (change == TGameList::TEntryChange::DeletedInPlace) changed.push_back(entry);
    };
    std::int64_t deleted = 0;
    ASSERT_TRUE(list.DeleteGames(std::vector<std::int64_t>{3, 1}, deleted)) << list.LastError();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(changed, (std::vector<std::int64_t>{3, 1}));
    for (std::int64_t entry = 0; entry < 5; ++entry) EXPECT_EQ(list.IsLiveEntry(entry), entry != 1 && entry != 3);
}

// The tail's backup is copied in pieces with a report after each: a stop asked during the
// copy leaves the file and the list as they were (and no backup behind); once the file is
// being moved a stop is no longer offered and the deletion completes.
TEST(DeleteGames, AStopDuringTheBackupLeavesTheFileAsItWas) {
    // A long comment makes the tail span several pieces of the copy.
    std::string original = PgnGame("P0") + "\n\n";
    original += "[Event \"E\"]\n[White \"P1\"]\n[Black \"B\"]\n\n{" + std::string(20 << 20, 'x') + "} 1. e4 *\n\n";
    original += PgnGame("P2");
    const struct {
        TCancelMode stopAt;
        bool deleted;
    } cases[] = {{TCancelMode::cmNoCancel, false}, {TCancelMode::cmCancelDenied, true}};
    for (const auto& c : cases) {
        OpenList f(original);
        bool stopAsked = false;
        f.list.OnPGNTrace = [&](int percent, TCancelMode& mode) {
            if (mode != c.stopAt || percent <= 0 || percent >= 100 || stopAsked) return;
            stopAsked = true;
            mode = TCancelMode::cmCancel;
        };
        std::int64_t deleted = -1;
        EXPECT_EQ(f.list.DeleteGames(std::vector<std::int64_t>{0}, deleted), c.deleted);
        ASSERT_TRUE(stopAsked) << "no report in the middle of the phase";
        EXPECT_EQ(f.list.LastCancelled(), !c.deleted) << f.list.LastError();
        EXPECT_EQ(f.list.RowCount(), c.deleted ? 2 : 3);
        std::vector<std::string> files;
        for (const auto& item : std::filesystem::directory_iterator(f.dir.Path("")))
            files.push_back(item.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"games.pgn"}) << "no backup, no partial copy left";
        if (c.deleted) continue;
        EXPECT_TRUE(ReadWholeFile(f.fileName) == original) << "the file changed";
        // Nothing of the stopped run stands in the way of the next one.
        f.list.OnPGNTrace = nullptr;
        ASSERT_TRUE(f.list.DeleteGames(std::vector<std::int64_t>{0}, deleted)) << f.list.LastError();
        EXPECT_EQ(f.RowWhites(), (std::vector<std::string>{"P1", "P2"}));
    }
}

}  // namespace
