// Sorted copies of a list and merged files.
#include <gtest/gtest.h>

#include "classify/file_tools/file_merge.h"
#include "classify/file_tools/sorted_copy.h"
#include "store/list/game_list.h"
#include "store/tags/event_data.h"
#include "tests/classify/file_tools_support.h"
#include "tests/store/test_files.h"
#include "writer/threaded_file_appender.h"

namespace {

namespace fs = std::filesystem;

const std::string Moves = "1. e4 e5 2. Nf3 Nc6 *";

std::string Players(std::initializer_list<const char*> whites) {
    std::string text;
    for (const char* white : whites) text += Game({{"White", white}}, Moves);
    return text;
}

void Open(TGameList& list, const std::string& file) {
    ASSERT_EQ(list.OpenFile(file), TOpenResult::Opened);
}

std::vector<std::int64_t> Rows(const TGameList& list) {
    std::vector<std::int64_t> rows;
    for (std::int64_t row = 0; row < list.RowCount(); ++row) rows.push_back(list.EntryOfRow(row));
    return rows;
}

using Names = std::vector<std::string>;

TEST(SortedCopy, AscendingFromFileOrderDescendingAfterTheSameButtonAndTheListGoesBack) {
    TempDir dir;
    TGameList list;
    Open(list, dir.Write("s.pgn", Players({"Carl", "Anna", "Bert"})));
    const std::string up = dir.Path("up.pgn"), down = dir.Path("down.pgn");

    const TFileToolReport first = WriteSortedCopy(list, TSortKey::White, up);
    EXPECT_TRUE(first.Complete());
    EXPECT_EQ(list.SortKey(), TSortKey::FileOrder);
    EXPECT_EQ(Rows(list), (std::vector<std::int64_t>{0, 1, 2}));

    list.SortBy(TSortKey::White);  // the column button
    WriteSortedCopy(list, TSortKey::White, down);
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(TagValues(up, "White"), (Names{"Anna", "Bert", "Carl"}));
    EXPECT_EQ(TagValues(down, "White"), (Names{"Carl", "Bert", "Anna"}));
    EXPECT_EQ(list.SortKey(), TSortKey::White);
    EXPECT_EQ(Rows(list), (std::vector<std::int64_t>{1, 2, 0}));
}

TEST(SortedCopy, TheSameCommandTwiceWritesTwoEqualCopiesEachGameAfterAnEmptyLinePair) {
    TempDir dir;
    TGameList list;
    const std::string source = dir.Write("s.pgn", Players({"Carl", "Anna", "Bert", "Anna"}));
    Open(list, source);
    WriteSortedCopy(list, TSortKey::White, dir.Path("a.pgn"));
    WriteSortedCopy(list, TSortKey::White, dir.Path("b.pgn"));
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    const std::string copy = Contents(dir.Path("a.pgn"));
    EXPECT_EQ(copy, Contents(dir.Path("b.pgn")));
    EXPECT_TRUE(copy.starts_with("\r\n\r\n[Event "));
    std::vector<std::string> sorted = GamesOf(source), written = GamesOf(dir.Path("a.pgn"));
    std::sort(sorted.begin(), sorted.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, sorted);  // the texts as they stand, every one
}

TEST(SortedCopy, IntoItsOwnFileOrAfterACancelledSortNothingIsWritten) {
    TempDir dir;
    TGameList list;
    const std::string source = dir.Write("s.pgn", Players({"Carl", "Anna"}));
    Open(list, source);
    const std::string before = Contents(source);
    for (const std::string& self : {source, dir.Path("./sub/../s.pgn")}) {
        const TFileToolReport report = WriteSortedCopy(list, TSortKey::White, self);
        EXPECT_FALSE(report.Error.empty()) << self;
    }
    list.OnPGNTrace = [](int, TCancelMode& mode) {
        if (mode == TCancelMode::cmNoCancel) mode = TCancelMode::cmCancel;
    };
    const TFileToolReport cancelled = WriteSortedCopy(list, TSortKey::White, dir.Path("c.pgn"));
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_FALSE(cancelled.Complete());
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(Contents(source), before);
    EXPECT_FALSE(fs::exists(dir.Path("c.pgn")));
}

TEST(MergeFiles, ThreeAndFourGamesMakeSevenInOrderRewrittenAndAppendedToWhatWasThere) {
    TempDir dir;
    const std::string first = dir.Write("a.pgn", Players({"A1", "A2", "A3"}));
    const std::string second = dir.Write("b.pgn", "[Event \"x\"]\n[White \"B1\"]\n[Unknown \"u\"]\n[Site \"s\"]\n\n1. Nf3 d5 *\n\n" +
                                                      Players({"B2", "B3", "B4"}));
    const std::string target = dir.Write("t.pgn", Players({"T0"}));
    const TFileToolReport report = MergeFiles({first, second}, target);
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_TRUE(report.Complete()) << report.Error;
    EXPECT_EQ(report.Written, 7);
    EXPECT_EQ(TagValues(target, "White"), (Names{"T0", "A1", "A2", "A3", "B1", "B2", "B3", "B4"}));
    const std::vector<std::string> games = GamesOf(target);
    // Tags in their fixed order, English piece letters.
    EXPECT_TRUE(games[4].starts_with("[Event \"x\"]\r\n[Site \"s\"]\r\n")) << games[4];
    EXPECT_NE(games[4].find("[Unknown \"u\"]"), std::string::npos) << games[4];
    EXPECT_NE(games[4].find("1.Nf3 d5"), std::string::npos) << games[4];
}

TEST(MergeFiles, TargetAmongTheSourcesOrTheOpenFileIsRefused) {
    TempDir dir;
    const std::string first = dir.Write("a.pgn", Players({"A1"}));
    const std::string open = dir.Write("open.pgn", Players({"O"}));
    EXPECT_FALSE(MergeFiles({first}, dir.Path("sub/../a.pgn")).Error.empty());
    EXPECT_FALSE(MergeFiles({first}, open, {open}).Error.empty());
    EXPECT_FALSE(MergeFiles({}, dir.Path("t.pgn")).Error.empty());
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(GamesOf(first).size(), 1u);
    EXPECT_EQ(GamesOf(open).size(), 1u);
}

TEST(MergeFiles, UnreadableGameIsCopiedAsItStandsAndReportedAMissingSourceEndsTheMerge) {
    TempDir dir;
    const std::string fixtures = VELTRANO_FIXTURES;
    const std::string target = dir.Path("t.pgn");
    const TFileToolReport report =
        MergeFiles({fixtures + "/notation_unreadable_move.pgn", dir.Path("missing.pgn"), fixtures + "/single_game.pgn"}, target);
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(report.Written, 2);
    EXPECT_EQ(report.CopiedAsTheyStand, 1);
    EXPECT_EQ(report.UnreadableNumbers, (std::vector<std::int64_t>{2}));
    EXPECT_NE(report.Error.find("missing.pgn"), std::string::npos);
    const std::vector<std::string> games = GamesOf(target);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[1], GamesOf(fixtures + "/notation_unreadable_move.pgn")[1]);
    EXPECT_FALSE(fs::exists(dir.Path("missing.pgn")));
}

// The games of a record store as the game list reads them, each trimmed.
std::vector<std::string> StoreGames(const std::string& store) {
    TGameList list;
    std::vector<std::string> games;
    if (list.OpenFile(store) != TOpenResult::Opened) return games;
    std::string text;
    std::int32_t id = -1;
    for (std::int64_t entry = 0; entry < list.EntryCount(); ++entry)
        if (list.GetGame(entry, id, text)) games.push_back(text);
    return games;
}

std::vector<std::string> WhitesOf(const std::vector<std::string>& games) {
    std::vector<std::string> whites;
    for (const std::string& game : games) {
        const std::size_t at = game.find("[White \"");
        whites.push_back(at == std::string::npos ? "" : TagValue(game.substr(at, game.find('\n', at) - at)));
    }
    return whites;
}

// Text appended behind a store's index would be cut off at its next open.
TEST(FileTools, MergeAndSortIntoARecordStoreGoThroughItsOwnAppend) {
    TempDir dir;
    const std::string source = dir.Write("s.pgn", Players({"Carl", "Anna"}));
    const std::string store = dir.Path("t.ccf");
    {
        TGameList list;
        Open(list, store);
        std::int32_t id = -1;
        ASSERT_TRUE(list.AppendGame(id, Game({{"White", "Old"}}, Moves)));
    }
    const TFileToolReport merged = MergeFiles({source}, store);
    EXPECT_TRUE(merged.Complete()) << merged.Error;
    TGameList list;
    Open(list, source);
    const TFileToolReport sorted = WriteSortedCopy(list, TSortKey::White, store);
    EXPECT_TRUE(sorted.Complete()) << sorted.Error;
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(merged.Written + sorted.Written, 4);
    EXPECT_EQ(WhitesOf(StoreGames(store)), (Names{"Old", "Carl", "Anna", "Anna", "Carl"}));
}

TEST(FileTools, ATargetThatIsNeitherPgnNorARecordStoreIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    const std::string source = dir.Write("s.pgn", Players({"Carl"}));
    const std::string other = dir.Write("notes.txt", "my notes");
    const TFileToolReport report = MergeFiles({source}, other);
    EXPECT_NE(report.Error.find("record store"), std::string::npos) << report.Error;
    EXPECT_EQ(report.Written, 0);
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(Contents(other), "my notes");
}

}  // namespace
