// Reading and writing single games of a PGN file: texts, separators, offsets, GameIDs,
// the backup file and the refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/safety/backup_copy.h"
#include "game_list_test_support.h"

namespace {

// The three games differ only in White, so an entry that lands in the wrong place or holds the
// wrong text fails the text comparisons.
const std::string A = PgnGame("A"), B = PgnGame("B"), C = PgnGame("C");
// Longer names and a WhiteElo tag make this text longer than B, so replacing B with it must push
// C's offsets forward.
const std::string LongGame = PgnGame("Long-long-long-name", "Other", 2500);
// Short has no line end of its own and is shorter than A, B and C, so replacing with it moves
// later offsets back.
const std::string Short = "[Event \"s\"]\n\n*";

// The argument is a row for InsertAtRow and DeleteRow and a GameID for Replace. Append ignores it
// and only uses the id it gets back.
enum class Op { Append, InsertAtRow, Replace, DeleteRow };

struct AccessCase {
    const char* name;
    std::string before;
    Op op;
    std::int64_t argument;  // row, or the GameID replaced
    std::string text;
    std::string after;                   // the whole file afterwards
    std::vector<std::int32_t> ids;       // entries' GameIDs in file order afterwards
    std::vector<std::string> games;      // the text of each entry afterwards
    std::int32_t newId;                  // GameID handed back, -1 when none
};

// Games are written in the file's own line ends, each ended by one, an empty line apart.
std::string InCrLf(std::string text) {
    // Adding 2 steps past the inserted CR and the LF it precedes, so the same LF is not found
    // again; "a\nb\n" becomes "a\r\nb\r\n".
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, 1, '\r');
    return text;
}

// The expected files show that the separator depends on how the old file ends. When abc ends with
// no line end, "\n\n" goes before the new game. After abc + "\n", only one more "\n" goes in.
// After abc + gap, nothing goes in. The stored game is trimmed of surrounding blanks and gets
// exactly one line end in the file's own style.
std::vector<AccessCase> Cases() {
    const std::string abc = PgnFile({A, B, C});
    // "delete the last cuts at its start" keeps the gap that stood before C, so the file ends in
    // "\n\n".
    const std::string end = "\n", gap = "\n\n";
    return {
        {"append to an empty file", "", Op::Append, 0, "  " + A + "\n\n", A + end, {0}, {A}, 0},
        {"append behind games", abc, Op::Append, 0, Short, abc + gap + Short + end, {0, 1, 2, 3}, {A, B, C, Short}, 3},
        {"append behind a last game with its line end", abc + end, Op::Append, 0, Short, abc + gap + Short + end,
         {0, 1, 2, 3}, {A, B, C, Short}, 3},
        {"append a CR LF text to a file of LF", abc + gap, Op::Append, 0, InCrLf(Short), abc + gap + Short + end,
         {0, 1, 2, 3}, {A, B, C, Short}, 3},
        {"append to a file of CR LF", InCrLf(abc), Op::Append, 0, Short, InCrLf(abc + gap + Short + end),
         {0, 1, 2, 3}, {InCrLf(A), InCrLf(B), InCrLf(C), InCrLf(Short)}, 3},
        {"insert before the first", abc, Op::InsertAtRow, 0, Short, Short + gap + abc, {3, 0, 1, 2},
         {Short, A, B, C}, 3},
        {"insert in the middle", abc, Op::InsertAtRow, 2, Short + "  \n", PgnFile({A, B}) + gap + Short + gap + C,
         {0, 1, 3, 2}, {A, B, Short, C}, 3},
        {"insert into a file of CR LF", InCrLf(abc), Op::InsertAtRow, 1, Short, InCrLf(A + gap + Short + gap + B + gap + C),
         {0, 3, 1, 2}, {InCrLf(A), InCrLf(Short), InCrLf(B), InCrLf(C)}, 3},
        {"insert at a row past the end appends", abc, Op::InsertAtRow, 7, Short, abc + gap + Short + end,
         {0, 1, 2, 3}, {A, B, C, Short}, 3},
        {"replace the middle with a longer text", abc, Op::Replace, 1, LongGame,
         A + gap + LongGame + gap + C, {0, 1, 2}, {A, LongGame, C}, 1},
        {"replace the last with a shorter text", abc, Op::Replace, 2, Short, PgnFile({A, B}) + gap + Short + end,
         {0, 1, 2}, {A, B, Short}, 2},
        {"replace the only game", A + gap, Op::Replace, 0, Short, Short + end, {0}, {Short}, 0},
        {"replace an unknown GameID appends", abc, Op::Replace, 9, Short, abc + gap + Short + end, {0, 1, 2, 3},
         {A, B, C, Short}, 3},
        {"delete the first", abc, Op::DeleteRow, 0, "", PgnFile({B, C}), {1, 2}, {B, C}, -1},
        {"delete the middle", abc, Op::DeleteRow, 1, "", PgnFile({A, C}), {0, 2}, {A, C}, -1},
        {"delete the last cuts at its start", abc, Op::DeleteRow, 2, "", PgnFile({A, B}) + gap, {0, 1}, {A, B},
         -1},
    };
}

TEST(GameAccess, EachWriteComposesTheFileAndMovesTheOffsets) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        OpenList f(c.before);
        // id carries the GameID into ReplaceGame and holds the GameID handed back by AppendGame,
        // InsertGame and ReplaceGame.
        std::int32_t id = std::int32_t(c.argument);
        bool done = false;
        // Each case runs exactly one write, and the write must succeed before the file and the
        // index are checked.
        switch (c.op) {
        case Op::Append: done = f.list.AppendGame(id, c.text); break;
        case Op::InsertAtRow: done = f.list.InsertGame(c.argument, id, c.text); break;
        case Op::Replace: done = f.list.ReplaceGame(id, c.text); break;
        case Op::DeleteRow: done = f.list.DeleteGame(c.argument); break;
        }
        ASSERT_TRUE(done) << f.list.LastError();
        EXPECT_EQ(ReadWholeFile(f.fileName), c.after);
        EXPECT_EQ(f.Ids(), c.ids);
        ASSERT_EQ(f.list.GameTotal(), std::int64_t(c.games.size()));
        for (std::size_t e = 0; e < c.games.size(); ++e) EXPECT_EQ(f.Text(std::int64_t(e)), c.games[e]) << e;
        // Deletes hand back no GameID, so their cases have newId -1 and skip this check.
        if (c.newId >= 0) {
            EXPECT_EQ(id, c.newId);
        }
        // No filter is set, so every entry must have a row.
        EXPECT_EQ(f.list.RowCount(), f.list.GameTotal());
        // After a successful write, the list names no backup file.
        EXPECT_TRUE(f.list.BackupFileName().empty());
        // The entries agree with a fresh scan's starts.
        TGameList again;
        // A second list scans the written file, and its start offsets must match the ones the
        // first list adjusted in place. An offset shifted by the wrong amount fails here.
        again.OpenFile(f.fileName);
        ASSERT_EQ(again.GameTotal(), f.list.GameTotal());
        for (std::size_t e = 0; e < c.games.size(); ++e)
            EXPECT_EQ(again.Index().Entries()[e].StartOffset(), f.list.Index().Entries()[e].StartOffset());
    }
}

TEST(GameAccess, AppendedEntryStartsBehindTheSeparator) {
    OpenList f(PgnFile({A, B}));
    const std::int64_t oldSize = std::int64_t(ReadWholeFile(f.fileName).size());
    std::int32_t id = -1;
    ASSERT_TRUE(f.list.AppendGame(id, Short));
    const TGameEntry& added = f.list.Index().Entries().back();
    // The file ends without a line end, so the append writes "\n\n", then Short, then "\n". The
    // new entry starts at oldSize + 2 and ends Short.size() + 1 bytes later.
    EXPECT_EQ(added.StartOffset(), oldSize + 2);
    EXPECT_EQ(added.EndOffset(), oldSize + 2 + std::int64_t(Short.size()) + 1);
    // B's end does not move: the separator belongs to neither game.
    EXPECT_EQ(f.list.Index().Entries()[1].EndOffset(), oldSize);
}

// Each new game gets the next unused GameID: 3, then 4, then 5. Deleting a game never frees its
// number, and a replaced game keeps its own.
TEST(GameAccess, GameIDsNeverChangeThroughARunOfWrites) {
    OpenList f(PgnFile({A, B, C}));
    std::int32_t id = -1;
    ASSERT_TRUE(f.list.InsertGame(1, id, Short));  // ids 0 3 1 2
    ASSERT_TRUE(f.list.DeleteGame(0));             // ids 3 1 2
    id = 2;
    ASSERT_TRUE(f.list.ReplaceGame(id, LongGame));
    ASSERT_TRUE(f.list.AppendGame(id, A));  // ids 3 1 2 4
    EXPECT_EQ(f.Ids(), (std::vector<std::int32_t>{3, 1, 2, 4}));
    EXPECT_EQ(f.Text(2), LongGame);
    // GameID 0 went with the first delete, so ReplaceGame falls back to appending and hands back
    // 5.
    id = 0;  // deleted: replacing it appends
    ASSERT_TRUE(f.list.ReplaceGame(id, B));
    EXPECT_EQ(id, 5);
}

TEST(GameAccess, BackupNamesFollowTheLetterRule) {
    // The pieces appear in order: the two numbers padded to two digits, the letter, the two game
    // numbers, and then the original name after "_games" is formed from it.
    EXPECT_EQ(BackupFileNameWith("/data/games.pgn", 3, 2, 'a', 5, 120), "/data/backup03.02.a_game5-120_games.pgn");
    OpenList f(PgnFile({A, B, C}));
    const std::string first = ChooseBackupFileName(f.fileName, 2, 3);
    // With no backup beside the file yet, the first free letter is 'a'. It sits 19 characters from
    // the end.
    EXPECT_EQ(first.substr(first.size() - 19), "a_game2-3_games.pgn");
    std::vector<std::string> made;
    // Each chosen name is created in the directory, so the next call must skip it. The 25th name
    // therefore carries 'y'.
    for (int n = 0; n < 25; ++n) {
        made.push_back(ChooseBackupFileName(f.fileName, 2, 3));
        f.dir.Write(std::filesystem::path(made.back()).filename().string(), "old");
    }
    EXPECT_EQ(made.back()[made.back().size() - 19], 'y');
    const std::string last = ChooseBackupFileName(f.fileName, 2, 3);
    EXPECT_EQ(last[last.size() - 19], 'z');
    // Backups left beside the file mean interrupted changes: a change on top of them
    // would bury the games they hold, so it waits for their recovery.
    const std::string before = ReadWholeFile(f.fileName);
    // The delete is refused, the error names the recovery command, the file is unchanged and the
    // old backup stays in place.
    EXPECT_FALSE(f.list.DeleteGame(1));
    EXPECT_NE(f.list.LastError().find("veltrano-cli recover"), std::string::npos) << f.list.LastError();
    EXPECT_EQ(ReadWholeFile(f.fileName), before);
    EXPECT_TRUE(std::filesystem::exists(made.back()));
}

TEST(GameAccess, BackupHoldsTheTailWhileTheRewriteRuns) {
    OpenList f(PgnFile({A, B, C}));
    const std::string original = ReadWholeFile(f.fileName);
    // Deleting entry 1 rewrites the file from B's start onward, so the backup holds exactly that
    // part.
    const std::int64_t start = f.list.Index().Entries()[1].StartOffset();
    std::string seen;
    f.list.OnPGNTrace = [&](int percent, TCancelMode&) {
        // A report with percent -1 is the moment the backup is read, while the rewrite is still
        // running.
        if (percent == -1) seen = ReadWholeFile(f.list.BackupFileName());
    };
    ASSERT_TRUE(f.list.DeleteGame(1));
    // The tail, then the one escape line that ties the backup to its file.
    const std::string tail = original.substr(std::size_t(start));
    EXPECT_EQ(seen.substr(0, tail.size()), tail);
    EXPECT_EQ(seen.substr(tail.size(), 2), "\n%");
    // The only line end after the tail's "\n" is the last byte, so the escape line is a single
    // line ended by one "\n".
    EXPECT_EQ(seen.find('\n', tail.size() + 1), seen.size() - 1);
}

TEST(GameAccess, WritesAreRefusedWithAReason) {
    TGameList closed;
    std::int32_t id = -1;
    EXPECT_FALSE(closed.AppendGame(id, A));
    EXPECT_EQ(closed.LastError(), "no file is open");

    OpenList f(PgnFile({A, B}));
    const std::string before = ReadWholeFile(f.fileName);
    // A text of blanks and line ends holds no game, and row 5 does not exist. Both are refused,
    // and the later comparison with before shows neither touched the file.
    EXPECT_FALSE(f.list.AppendGame(id, " \r\n"));
    EXPECT_FALSE(f.list.DeleteGame(5));

    bool refusedWhileBusy = false;
    f.list.OnPGNTrace = [&](int percent, TCancelMode&) {
        std::int32_t other = -1;
        // The callback runs inside SortBy, while the list is busy. The append must fail there, and
        // Busy must still be true.
        if (percent > 0) refusedWhileBusy = !f.list.AppendGame(other, C) && f.list.Busy();
    };
    f.list.SortBy(TSortKey::White);
    EXPECT_TRUE(refusedWhileBusy);

    // Every report is cancelled from here on. This covers the progress of the backup copy made for
    // the next delete.
    f.list.OnPGNTrace = [](int, TCancelMode& mode) {
        if (mode == TCancelMode::cmNoCancel) mode = TCancelMode::cmCancel;
    };
    f.list.SortBy(TSortKey::FileOrder);
    EXPECT_FALSE(f.list.DeleteGame(0));  // the cancelled backup leaves the file alone
    EXPECT_EQ(ReadWholeFile(f.fileName), before);
    EXPECT_TRUE(f.list.BackupFileName().empty());
    // Only the PGN file is left in the directory, so the cancelled backup file was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(f.fileName).parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(GameAccess, AnIncompleteIndexRefusesEveryWrite) {
    std::vector<std::string> games;
    for (int n = 0; n < 12000; ++n) games.push_back(PgnGame("P" + std::to_string(n)));
    TempDir dir;
    const std::string fileName = dir.Write("big.pgn", PgnFile(games));
    TGameList list;
    list.OnPGNTrace = [](int percent, TCancelMode& mode) {
        // Cancelling at the first report past zero stops the scan of 12000 games before it reaches
        // the end.
        if (percent > 0) mode = TCancelMode::cmCancel;
    };
    list.OpenFile(fileName);
    ASSERT_TRUE(list.ScanIncomplete());
    const std::string before = ReadWholeFile(fileName);
    // GameID 0 exists, so ReplaceGame is refused for the incomplete index and not for an unknown
    // id.
    std::int32_t id = 0;
    EXPECT_FALSE(list.AppendGame(id, A));
    EXPECT_FALSE(list.InsertGame(0, id, A));
    EXPECT_FALSE(list.ReplaceGame(id, A));
    EXPECT_FALSE(list.DeleteGame(0));
    EXPECT_EQ(ReadWholeFile(fileName), before);
    std::string text;
    // GetGame still returns entry 0 even though all four writes were refused.
    EXPECT_TRUE(list.GetGame(0, id, text));  // reading needs only an open file
}

}  // namespace
