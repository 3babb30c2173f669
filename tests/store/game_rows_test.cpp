// The rows of the game list: headers, sorting with reversal and file order, row
// bookkeeping after writes, the filter and choosing a game.
#include <gtest/gtest.h>

#include "game_list_test_support.h"
#include "store/text/text_trim.h"

namespace {

using Whites = std::vector<std::string>;

TEST(GameRows, HeaderOfARowComesFromItsGameText) {
    // The game uses CR LF throughout and has no line end after its last move.
    OpenList f(PgnFile({"[Event \"Open\"]\r\n[White \"Kasparov\"]\r\n[PlyCount \"41\"]\r\n\r\n1. e4 e5\r\n2. Nf3 *"}));
    ASSERT_TRUE(f.list.LoadRowHeader(0));
    EXPECT_EQ(f.list.Header().White, "Kasparov");
    EXPECT_EQ(f.list.Header().Event, "Open");
    // PlyCount 41 gives MoveCount 21, and PlyCount 10 gives "00006" in EveryKeyReadsItsOwnTag.
    // Both fit plies / 2 + 1.
    EXPECT_EQ(f.list.Header().MoveCount, 21);
    // MoveText keeps the CR LF line ends and gains a final "\r\n" that the game text lacks.
    EXPECT_EQ(f.list.Header().MoveText, "1. e4 e5\r\n2. Nf3 *\r\n");
    // The result is ignored here. A missing entry still fills the header with the error
    // placeholders.
    f.list.LoadRowHeader(7);  // no such game: shown as an error
    EXPECT_EQ(f.list.Header().White, "Error");
    EXPECT_EQ(f.list.Header().Black, "...");
}

TEST(GameRows, SortingByTextAndNumberReversesOnTheSameKeyAndReturnsToFileOrder) {
    // PgnGame writes no WhiteElo tag for 0, so the game with White "a" has no Elo. It still sorts
    // first with value 0.
    OpenList f(PgnFile({PgnGame("b", "x", 999), PgnGame("B", "y", 1000), PgnGame("a", "x", 0), PgnGame("c", "y", 2100)}));
    const struct {
        TSortKey key;
        Whites rows;
    } steps[] = {
        {TSortKey::White, {"B", "a", "b", "c"}},      // byte order: capitals first
        {TSortKey::White, {"c", "b", "a", "B"}},      // the same key again reverses
        {TSortKey::WhiteElo, {"a", "b", "B", "c"}},   // 0, 999, 1000, 2100 as numbers
        {TSortKey::FileOrder, {"b", "B", "a", "c"}},
        {TSortKey::FileOrder, {"b", "B", "a", "c"}},  // key 0 again changes nothing
    };
    for (const auto& step : steps) {
        // Sorting twice by the same key reverses the rows, while FileOrder shows the file's own
        // order however often it is chosen.
        f.list.SortBy(step.key);
        EXPECT_EQ(f.RowWhites(), step.rows) << SortKeyName(step.key);
        EXPECT_EQ(f.list.SortKey(), step.key);
    }
}

TEST(GameRows, ASortStartsFromFileOrderSoEqualKeysKeepFileOrder) {
    OpenList f(PgnFile({PgnGame("c", "x"), PgnGame("a", "y"), PgnGame("b", "x"), PgnGame("d", "y")}));
    f.list.SortBy(TSortKey::White);
    f.list.SortBy(TSortKey::White);  // reversed: d c b a
    // The Black keys tie in pairs ("x" twice, "y" twice), so the order among equal games depends
    // on where the sort starts.
    f.list.SortBy(TSortKey::Black);
    const Whites rows = f.RowWhites();
    // Quicksort is not stable, but its result depends only on file order.
    OpenList fresh(ReadWholeFile(f.fileName));
    fresh.list.SortBy(TSortKey::Black);
    EXPECT_EQ(rows, fresh.RowWhites());
}

TEST(GameRows, EveryKeyReadsItsOwnTag) {
    const std::string game = "[Event \"ev\"]\n[Site \"si\"]\n[Date \"1999.01.02\"]\n[White \"wh\"]\n[Black \"bl\"]\n"
                             "[Result \"1-0\"]\n[Annotator \"an\"]\n[ECO \"B01\"]\n[WhiteElo \"2400\"]\n"
                             "[BlackElo \"2300\"]\n[PlyCount \"10\"]\n\n1. e4 1-0";
    OpenList f(game);
    const std::pair<TSortKey, std::string> expected[] = {
        {TSortKey::White, "wh"}, {TSortKey::Black, "bl"}, {TSortKey::Event, "ev"}, {TSortKey::Annotator, "an"},
        {TSortKey::Site, "si"}, {TSortKey::Result, "1-0"}, {TSortKey::ECO, "B01"}, {TSortKey::Year, "01999"},
        {TSortKey::WhiteElo, "02400"}, {TSortKey::BlackElo, "02300"}, {TSortKey::MoveCount, "00006"},
    };
    f.list.LoadRowHeader(0);
    for (const auto& [key, text] : expected) EXPECT_EQ(SortKeyText(f.list.Header(), key), text);
    // Every key from 0 to SortKeyCount - 1 must survive the trip to its name and back.
    for (int k = 0; k < SortKeyCount; ++k) {
        TSortKey key{};
        ASSERT_TRUE(SortKeyFromName(SortKeyName(TSortKey(k)), key));
        EXPECT_EQ(int(key), k);
    }
}

TEST(GameRows, ACancelledSortKeepsThePartialOrderAndTheNewKey) {
    std::vector<std::string> games;
    for (int n = 0; n < 300; ++n) games.push_back(PgnGame(std::to_string(1000 - n)));
    OpenList f(PgnFile(games));
    int reports = 0;
    f.list.OnPGNTrace = [&](int percent, TCancelMode& mode) {
        // The sort is cancelled at its third report with a percent above zero.
        if (percent > 0 && ++reports == 3) mode = TCancelMode::cmCancel;
    };
    f.list.SortBy(TSortKey::White);
    EXPECT_EQ(f.list.SortKey(), TSortKey::White);
    EXPECT_FALSE(f.list.Busy());
    EXPECT_EQ(f.RowWhites().front(), "1000");  // stopped while reading keys: file order
}

TEST(GameRows, DeletingInASortedListKeepsTheOtherRows) {
    OpenList f(PgnFile({PgnGame("e"), PgnGame("a"), PgnGame("d"), PgnGame("b"), PgnGame("c"), PgnGame("f")}));
    f.list.SortBy(TSortKey::White);
    ASSERT_EQ(f.RowWhites(), (Whites{"a", "b", "c", "d", "e", "f"}));
    // DeleteGame takes a row number. In the sorted list, row 3 is "d", which is the third game in
    // the file.
    ASSERT_TRUE(f.list.DeleteGame(3));
    EXPECT_EQ(f.RowWhites(), (Whites{"a", "b", "c", "e", "f"}));
    // Deleting from the bottom up removes "f", "e" and "c", because the rows above each deleted
    // row keep their numbers.
    for (std::int64_t row = 4; row >= 2; --row) ASSERT_TRUE(f.list.DeleteGame(row));  // bottom up, as a selection
    EXPECT_EQ(f.RowWhites(), (Whites{"a", "b"}));
}

TEST(GameRows, InsertingPlacesTheRowOrAppendsWhenSorted) {
    OpenList f(PgnFile({PgnGame("a"), PgnGame("b"), PgnGame("c")}));
    std::int32_t id = -1;
    // In file order, the new game becomes both row 1 and entry 1.
    ASSERT_TRUE(f.list.InsertGame(1, id, PgnGame("new")));
    EXPECT_EQ(f.RowWhites(), (Whites{"a", "new", "b", "c"}));
    f.list.SortBy(TSortKey::White);
    f.list.SortBy(TSortKey::White);  // new c b a
    // In a sorted list, InsertGame ignores the row. The game goes to the end of the file and its
    // row goes last.
    ASSERT_TRUE(f.list.InsertGame(0, id, PgnGame("last")));
    EXPECT_EQ(f.RowWhites(), (Whites{"new", "c", "b", "a", "last"}));
    EXPECT_EQ(f.Text(4), PgnGame("last"));  // at the end of the file
}

TEST(GameRows, TheFilterJudgesOnlyGamesAddedLater) {
    OpenList f("");
    f.list.OnFilterRequest = [](const TEventData& header, bool& show) { show = header.White != "hidden"; };
    f.list.OpenFile("");
    TempDir dir;
    // The two games were scanned when the file was opened, so "hidden" gets a row even though the
    // filter rejects it.
    f.list.OpenFile(dir.Write("two.pgn", PgnFile({PgnGame("hidden"), PgnGame("a")})));
    EXPECT_EQ(f.list.RowCount(), 2);
    std::int32_t id = -1;
    ASSERT_TRUE(f.list.AppendGame(id, PgnGame("hidden")));
    // Games added later are judged by the filter. Both new "hidden" games get no row, while "b"
    // does, so 5 games show as 3 rows.
    ASSERT_TRUE(f.list.InsertGame(1, id, PgnGame("hidden")));
    ASSERT_TRUE(f.list.AppendGame(id, PgnGame("b")));
    EXPECT_EQ(f.list.GameTotal(), 5);
    EXPECT_EQ(f.RowWhites(), (Whites{"hidden", "a", "b"}));
}

TEST(GameRows, ChoosingARowRaisesTheGameWithItsID) {
    OpenList f(PgnFile({PgnGame("a"), PgnGame("b")}));
    std::vector<std::pair<std::string, std::int32_t>> chosen;
    f.list.OnPGNDblClick = [&](const std::string& game, std::int32_t id) { chosen.push_back({game, id}); };
    f.list.SortBy(TSortKey::White);
    f.list.SortBy(TSortKey::White);
    // After the reversed White sort, row 0 is "b", the file's second game, whose GameID is 1. Row
    // 5 does not exist and raises nothing.
    f.list.ChooseRow(0);
    f.list.ChooseRow(5);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(PgnGame("b"), std::int32_t(1)));
    OpenList empty("");
    empty.list.OnPGNDblClick = f.list.OnPGNDblClick;
    // Choosing row 0 in a list with no games raises nothing.
    empty.list.ChooseRow(0);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST(GameRows, ARecordStoreFileWorksThroughTheSameList) {
    TempDir dir;
    TGameList list;
    std::vector<std::string> messages;
    list.OnStoreMessage = [&](const TStoreMessage& m) { messages.push_back(StoreMessageText(m)); };
    // The .ccf name opens a record store even though the directory holds no such file yet.
    ASSERT_EQ(list.OpenFile(dir.Path("games.ccf")), TOpenResult::Opened);
    ASSERT_TRUE(list.IsRecordStore());
    std::int32_t id = -1;
    for (const char* white : {"b", "a", "c"}) ASSERT_TRUE(list.AppendGame(id, PgnGame(white)));
    EXPECT_EQ(id, 2);
    EXPECT_FALSE(list.AppendGame(id, " \r\n"));
    EXPECT_EQ(list.LastError(), "the game text holds no game");
    // A record store has no places between records, so the insert appends and hands back the next
    // GameID, 3.
    ASSERT_TRUE(list.InsertGame(0, id, PgnGame("d")));  // appended
    EXPECT_EQ(id, 3);
    id = 1;
    ASSERT_TRUE(list.ReplaceGame(id, PgnGame("aa")));
    ASSERT_TRUE(list.DeleteGame(0));
    // Deleting marks the record deleted: it keeps its row but no longer counts toward GameTotal.
    EXPECT_EQ(list.RowCount(), 4);  // the row stays
    EXPECT_EQ(list.GameTotal(), 3);
    list.LoadRowHeader(0);
    EXPECT_TRUE(list.Header().Deleted);
    std::string text;
    EXPECT_TRUE(list.GetGame(1, id, text));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(text, PgnGame("aa"));
    list.SortBy(TSortKey::White);
    std::vector<std::int64_t> entries;
    for (std::int64_t row = 0; row < list.RowCount(); ++row) entries.push_back(list.EntryOfRow(row));
    // The deleted record's header reads "Error". Its capital 'E' sorts before "aa" in byte order,
    // so the rows come out in entry order.
    EXPECT_EQ(entries, (std::vector<std::int64_t>{0, 1, 2, 3}));  // "Error" (deleted), aa, c, d
    EXPECT_TRUE(messages.empty());

    // A PGN file opened after it empties the list and closes the store.
    EXPECT_EQ(list.OpenFile(dir.Write("x.pgn", PgnGame("p"))), TOpenResult::Opened);
    EXPECT_FALSE(list.IsRecordStore());
    EXPECT_EQ(list.RowCount(), 1);
    // A name with an unknown ending fails to open and leaves the previous file current.
    EXPECT_EQ(list.OpenFile(dir.Write("other.abc", "text")), TOpenResult::OpenFailed);
    EXPECT_EQ(list.CurrentFileName(), dir.Path("x.pgn"));
}

TEST(GameRows, ARebuiltStoreIndexIsAnnounced) {
    TempDir dir;
    const std::string data = dir.Path("games.ccf");
    {
        TGameList list;
        list.OpenFile(data);
        std::int32_t id = -1;
        list.AppendGame(id, PgnGame("a"));
    }
    std::string index = ReadWholeFile(dir.Path("games.ccfidx"));
    index[64] = 99;  // the first entry now points beyond the data
    dir.Write("games.ccfidx", index);
    TGameList list;
    std::vector<std::string> messages;
    list.OnStoreMessage = [&](const TStoreMessage& m) { messages.push_back(StoreMessageText(m)); };
    ASSERT_EQ(list.OpenFile(data), TOpenResult::Opened);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Error in database. Index file will be recreated - it could take a longer while."}));
    // After the rebuild, the one appended game is back as the only row.
    EXPECT_EQ(list.RowCount(), 1);
}

}  // namespace

namespace {

TEST(GameRows, LinesEndAtLfCrLfOrALoneCr) {
    // Tracing the text: "a" ends at CR LF, "b" at LF, then LF alone gives "". "c" ends at a lone
    // CR, "d" at the next lone CR, the following CR LF gives "", and "e" ends with the text.
    const std::string_view text = "a\r\nb\n\nc\rd\r\r\ne";
    std::vector<std::string_view> lines;
    // NextLine returns a line without its line end and moves pos past that line end.
    for (std::size_t pos = 0; pos < text.size();) lines.push_back(NextLine(text, pos));
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "", "c", "d", "", "e"}));
}

}  // namespace

// A row's header comes from the head of its game: a game with an enormous body, read in
// file order after another, or with an enormous tag section, still gives its tags.
TEST(GameRows, HugeGamesGiveTheirHeaderFromTheirHead) {
    // The game's body carries a comment of 3 << 20 'x' characters, so its header has to come from
    // the head of a game that is megabytes long.
    const std::string hugeBody = PgnGame("big body") + " {" + std::string(3 << 20, 'x') + "}";
    std::string hugeTags = "[Event \"E\"]\n[White \"many tags\"]\n";
    while (hugeTags.size() < (3u << 20)) hugeTags += "[Annotator \"a\"]\n";
    OpenList f(PgnFile({PgnGame("small"), hugeBody, hugeTags + "\n1. e4 *", PgnGame("last")}));
    std::vector<std::string> whites;
    for (std::int64_t row = 0; row < f.list.RowCount(); ++row) {
        // With no sort, the rows are read in file order, so the huge body is read right after the
        // small game.
        ASSERT_TRUE(f.list.LoadRowTags(f.list.EntryOfRow(row)));
        whites.push_back(f.list.Header().White);
    }
    EXPECT_EQ(whites, (std::vector<std::string>{"small", "big body", "many tags", "last"}));
}
