// The list's filter: replacing, narrowing and widening with notes and marks, and the
// filter following its games when the list inserts, appends and deletes games.
#include <gtest/gtest.h>

#include "game_list_test_support.h"
#include "store/list/game_filter.h"

namespace {

using Entries = std::vector<std::int64_t>;

TGameFilter Noted(const Entries& entries, const std::string& note) {
    TGameFilter filter;
    for (const std::int64_t entry : entries) filter.Add(entry, note + std::to_string(entry));
    return filter;
}

TEST(GameFilter, ReplaceNarrowWidenAndReset) {
    TGameFilter current = Noted({1, 3, 5}, "a");
    current.SetMarked(5, true);
    TGameFilter found = Noted({5, 4, 3}, "b");  // out of order: kept ascending
    found.SetPartial(true);
    const struct {
        const TGameFilter* current;
        TFilterCombine how;
        std::optional<Entries> entries;  // nullopt: every game again
    } cases[] = {
        {&current, TFilterCombine::Replace, Entries{3, 4, 5}},
        {&current, TFilterCombine::Narrow, Entries{3, 5}},
        {&current, TFilterCombine::Widen, Entries{1, 3, 4, 5}},
        {nullptr, TFilterCombine::Replace, Entries{3, 4, 5}},
        {nullptr, TFilterCombine::Narrow, Entries{3, 4, 5}},
        {nullptr, TFilterCombine::Widen, std::nullopt},  // every game OR anything
    };
    for (const auto& c : cases) {
        const std::optional<TGameFilter> result = CombineFilters(c.current, found, c.how);
        ASSERT_EQ(result.has_value(), c.entries.has_value()) << int(c.how);
        if (!result) continue;
        EXPECT_EQ(result->Entries(), *c.entries) << int(c.how);
        EXPECT_TRUE(result->Partial()) << "a partial search makes a partial list";
    }
    const TGameFilter narrowed = current.Narrowed(found);
    EXPECT_EQ(narrowed.NoteOf(3), "a3");  // the list's own note comes first
    EXPECT_TRUE(narrowed.Marked(5));
    const TGameFilter widened = current.Widened(found);
    EXPECT_EQ(widened.NoteOf(4), "b4");
    EXPECT_EQ(widened.NoteOf(1), "a1");
    EXPECT_FALSE(widened.Marked(3));
    EXPECT_TRUE(TGameFilter().Narrowed(found).Empty());
}

TEST(GameFilter, NotesAndMarksFollowTheirEntriesWhenEntriesMove) {
    TGameFilter filter = Noted({2, 5, 7}, "n");
    filter.SetMarked(7, true);
    filter.SetMarked(4, true);  // not in the filter: no mark
    EXPECT_FALSE(filter.Marked(4));

    filter.EntryRemoved(5);  // a shown game goes: the later ones move down
    EXPECT_EQ(filter.Entries(), (Entries{2, 6}));
    EXPECT_EQ(filter.NoteOf(6), "n7");
    EXPECT_TRUE(filter.Marked(6));

    filter.EntryRemoved(0);  // a hidden game in front goes
    EXPECT_EQ(filter.Entries(), (Entries{1, 5}));
    filter.EntryInserted(1);  // a game put in front of entry 1
    EXPECT_EQ(filter.Entries(), (Entries{2, 6}));
    EXPECT_EQ(filter.NoteOf(2), "n2");
    EXPECT_TRUE(filter.Marked(6));
    EXPECT_FALSE(filter.Marked(5));
    filter.EntryRemoved(6);
    EXPECT_FALSE(filter.HasMarks());
}

// The list keeps the filter on the same games: the games' Whites are compared, not numbers.
TEST(GameFilter, TheListMovesItsFilterAlongWithItsWrites) {
    OpenList f(PgnFile({PgnGame("a"), PgnGame("b"), PgnGame("c"), PgnGame("d"), PgnGame("e")}));
    f.list.SetFilter(TGameFilter(Entries{1, 3}));
    auto shownWhites = [&] {
        std::vector<std::string> whites;
        for (const std::int64_t entry : f.list.Filter()->Entries()) {
            f.list.LoadRowHeader(entry);
            whites.push_back(f.list.Header().White);
        }
        return whites;
    };
    ASSERT_TRUE(f.list.DeleteGame(0));  // "a", not shown
    EXPECT_EQ(shownWhites(), (std::vector<std::string>{"b", "d"}));
    ASSERT_TRUE(f.list.DeleteGame(0));  // "b", shown
    EXPECT_EQ(shownWhites(), (std::vector<std::string>{"d"}));
    std::int32_t id = -1;
    ASSERT_TRUE(f.list.InsertGame(0, id, PgnGame("new")));  // written by the user: shown
    EXPECT_EQ(shownWhites(), (std::vector<std::string>{"new", "d"}));
    ASSERT_TRUE(f.list.AppendGame(id, PgnGame("last")));
    EXPECT_EQ(shownWhites(), (std::vector<std::string>{"new", "d", "last"}));
    f.list.SortBy(TSortKey::White);  // sorting leaves the filter alone
    EXPECT_EQ(shownWhites(), (std::vector<std::string>{"new", "d", "last"}));
    f.list.OpenFile(f.fileName);  // a file opened afresh shows every game
    EXPECT_EQ(f.list.Filter(), nullptr);
}

}  // namespace
