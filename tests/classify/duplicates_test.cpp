// Duplicate games: records of one game are grouped whatever their text looks like, two
// games are never grouped, and the game kept is the fullest record.

#include <gtest/gtest.h>

#include <optional>

#include "classify/duplicates/duplicate_search.h"
#include "classify/file_tools/file_merge.h"
#include "file_tools_support.h"
#include "tests/store/test_files.h"
#include "writer/threaded_file_appender.h"

namespace {

const std::string tags = "[Event \"Open\"]\n[Site \"Here\"]\n[Date \"2024.03.01\"]\n[White \"Kramnik, V\"]\n"
                         "[Black \"Topalov, V\"]\n[Result \"1/2-1/2\"]\n\n";
const std::string moves = "1. d4 Nf6 2. c4 e6 3. Nf3 d5 4. g3 Be7 1/2-1/2\n";

std::string Crlf(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
    return text;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

struct DuplicateCase {
    const char* name;
    std::string second;                    // the first game is always tags + moves
    std::optional<TDuplicateKind> kind;    // none: not duplicates
    std::string first = tags + moves;
};

TEST(Duplicates, RecordsOfOneGameAreGroupedAndTwoGamesNever) {
    const std::string first = DuplicateCase{}.first;
    const DuplicateCase cases[] = {
        {"the same text", first, TDuplicateKind::Same},
        // Event stays first: it is where the index sees a game start.
        {"reordered tags", "[Event \"Open\"]\n[Result \"1/2-1/2\"]\n[Black \"Topalov, V\"]\n[Date \"2024.03.01\"]\n"
                           "[White \"Kramnik, V\"]\n[ECO \"E04\"]\n\n" + moves,
         TDuplicateKind::Same},
        {"other line ends", Crlf(first), TDuplicateKind::Same},
        {"other move text", tags + "1.d4 Nf6 2.c4 e6 {a comment} 3.Nf3 (3.Nc3 Bb4) d5 4.g3 Be7 1/2-1/2\n", TDuplicateKind::Same},
        {"names in other case and spacing", Replace(first, "Kramnik, V", "KRAMNIK,  V"), TDuplicateKind::Same},
        {"another date, same moves", Replace(first, "2024.03.01", "2023.01.01"), TDuplicateKind::Same},
        {"a shorter copy", tags + "1. d4 Nf6 2. c4 e6 *\n", TDuplicateKind::ShorterCopy},
        {"a shorter copy of another date", Replace(tags, "2024.03.01", "2024.03.02") + "1. d4 Nf6 2. c4 e6 *\n", std::nullopt},
        {"a shorter copy without a whole date", Replace(Replace(first, "2024.03.01", "2024.??.??"), moves, "1. d4 Nf6 *\n"),
         std::nullopt, Replace(first, "2024.03.01", "2024.??.??")},
        {"same moves, other players", Replace(first, "Topalov, V", "Anand, V"), std::nullopt},
        {"the colours swapped", Replace(Replace(first, "Kramnik, V", "X"), "Topalov, V", "Kramnik, V"), std::nullopt},
        {"one move differs", tags + "1. d4 Nf6 2. c4 e6 3. Nf3 d5 4. g3 Bb4+ 1/2-1/2\n", std::nullopt},
        {"the same moves in another order", tags + "1. Nf3 Nf6 2. c4 e6 3. d4 d5 4. g3 Be7 1/2-1/2\n", std::nullopt},
        {"a game without moves", tags + "*\n", std::nullopt},
        {"the start position as a FEN", Replace(tags, "[Result", "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n[Result") + moves,
         TDuplicateKind::Same},
        {"from another position", Replace(tags, "[Result", "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1\"]\n[Result") +
                                      "1... d5 2. d4 Nf6 *\n",
         std::nullopt},
    };
    for (const DuplicateCase& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        const std::string file = dir.Write("games.pgn", test.first + "\n" + test.second);
        const TDuplicateSearch search = FindDuplicateGames({file});
        ASSERT_TRUE(search.error.empty()) << search.error;
        ASSERT_EQ(search.games.size(), 2u);
        if (!test.kind) {
            EXPECT_TRUE(search.groups.empty());
            continue;
        }
        ASSERT_EQ(search.groups.size(), 1u);
        EXPECT_EQ(search.groups[0].kind, *test.kind);
    }
}

TEST(Duplicates, TheKeptGameIsTheLongestThenTheOneWithMostComments) {
    TempDir dir;
    const std::string shorter = tags + "1. d4 Nf6 2. c4 e6 *\n";
    const std::string plain = tags + moves;
    const std::string annotated = tags + "1. d4 {main} Nf6 2. c4 e6 {solid} 3. Nf3 d5 4. g3 Be7 1/2-1/2\n";
    const std::string a = dir.Write("a.pgn", shorter + "\n" + plain);
    const std::string b = dir.Write("b.pgn", annotated);
    const TDuplicateSearch search = FindDuplicateGames({a, b});
    ASSERT_EQ(search.groups.size(), 1u);
    const TDuplicateGroup& group = search.groups[0];
    EXPECT_EQ(group.kind, TDuplicateKind::ShorterCopy);
    ASSERT_EQ(group.games.size(), 3u);
    EXPECT_EQ(search.games[group.games[0]].file, 1u);  // b.pgn's annotated game
    EXPECT_EQ(search.KeptGames(), (std::vector<bool>{false, false, true}));
}

// A shorter copy joins the longest game it starts; two games that go apart after it stay
// apart.
TEST(Duplicates, AShortGameJoinsOneOfTwoContinuations) {
    TempDir dir;
    const std::string file = dir.Write("games.pgn", tags + "1. d4 Nf6 *\n\n" + tags + moves + "\n" + tags +
                                                        "1. d4 Nf6 2. Bg5 e6 *\n");
    const TDuplicateSearch search = FindDuplicateGames({file});
    ASSERT_EQ(search.groups.size(), 1u);
    EXPECT_EQ(search.groups[0].games, (std::vector<std::size_t>{1, 0}));
}

TEST(Duplicates, MergeLeavesOutWhatTheTargetHoldsAndCountsIt) {
    TempDir dir;
    const std::string game = tags + moves;
    const std::string other = Replace(game, "Topalov, V", "Anand, V");
    const std::string target = dir.Write("target.pgn", game);
    const std::string source = dir.Write("source.pgn", game + "\n" + other + "\n" + other);
    TFileToolReport report = MergeFiles({source}, target, {}, {}, true);
    FinishBackgroundWrites();
    EXPECT_TRUE(report.Error.empty()) << report.Error;
    EXPECT_EQ(report.Duplicates, 2);
    EXPECT_EQ(report.Written, 1);
    EXPECT_EQ(GamesOf(target).size(), 2u);
    const std::vector<std::string> lines = ReportLines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "duplicates, left out: 2"), lines.end());
}

}  // namespace
