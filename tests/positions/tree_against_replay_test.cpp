// The index's tree and game lists against a plain replay of every game, over the fixtures
// and the shared real games, and for the starts a game may have of its own; the index
// built through many small sorted runs and their merge is the same, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "index_test_support.h"
#include "test_files.h"

namespace {

using namespace positions;
using namespace positions_test;

void ExpectSameAsReplay(const std::vector<std::string>& texts, std::size_t samples) {
    const std::vector<std::byte> bytes = IndexBytes(texts);
    const auto index = TPositionIndex::Over(bytes);
    ASSERT_TRUE(index);
    const TPlainCount plain = CountByReplay(texts);
    ASSERT_FALSE(plain.keysInOrder.empty());
    {
        TempDir folder;
        std::uint64_t runs = 0;
        const std::uint64_t runPostings = plain.keysInOrder.size() / 6 + 1;
        EXPECT_TRUE(IndexBytesThroughRuns(texts, folder.Path(""), runPostings, runs) == bytes);
        EXPECT_GE(runs, 3u);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path(""))) << "a run file was left behind";
    }
    std::mt19937 random(38);
    for (std::size_t i = 0; i < samples; ++i) {
        // The start and every position early on are the ones many games share.
        const TPositionKey key = i < plain.keysInOrder.size() && i < 40
                                     ? plain.keysInOrder[i]
                                     : plain.keysInOrder[random() % plain.keysInOrder.size()];
        const auto& expectedMoves = plain.moves.count(key) ? plain.moves.at(key) : decltype(plain.moves)::mapped_type{};
        const std::vector<TTreeRow> rows = index->Tree(key);
        ASSERT_EQ(rows.size(), expectedMoves.size()) << "position " << i;
        for (const TTreeRow& row : rows) {
            ASSERT_TRUE(expectedMoves.count(row.move));
            const TMoveTotals& expected = expectedMoves.at(row.move);
            EXPECT_EQ(row.totals.games, expected.games);
            EXPECT_EQ(row.totals.whiteWins, expected.whiteWins);
            EXPECT_EQ(row.totals.draws, expected.draws);
            EXPECT_EQ(row.totals.blackWins, expected.blackWins);
            EXPECT_EQ(row.totals.whiteEloSum + row.totals.blackEloSum, expected.whiteEloSum + expected.blackEloSum);
            EXPECT_EQ(row.totals.whiteEloCount + row.totals.blackEloCount, expected.whiteEloCount + expected.blackEloCount);
            EXPECT_EQ(row.totals.yearSum, expected.yearSum);
            EXPECT_EQ(row.totals.yearCount, expected.yearCount);
        }
        for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_GE(rows[r - 1].totals.games, rows[r].totals.games);
        std::vector<TGameAtPly> expectedGames;
        for (const auto& [game, ply] : plain.games.at(key)) expectedGames.push_back({game, ply});
        EXPECT_EQ(index->Games(key), expectedGames) << "position " << i;
    }
}

TEST(TreeAgainstReplay, FixturesAndSampleGames) {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(VELTRANO_FIXTURES))
        if (entry.path().extension() == ".pgn")
            for (std::string& text : GameTexts(entry.path().string())) texts.push_back(std::move(text));
    for (std::string& text : GameTexts(std::string(VELTRANO_FIXTURES) + "/../../data/sample.pgn")) texts.push_back(std::move(text));
    ExpectSameAsReplay(texts, 300);
}

// Enough games that the start and the main openings are summed when the index is built,
// the path a large file takes.
TEST(TreeAgainstReplay, SharedRealGames) {
    const std::filesystem::path corpus = std::filesystem::path(VELTRANO_SHARED_DATA) / "corpus-sample";
    if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no shared games";
    std::vector<std::string> texts;
    // Human games, and engine games from Chess960 starts.
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "human-twic"))
        if (entry.path().extension() == ".pgn")
            for (std::string& text : GameTexts(entry.path().string())) texts.push_back(std::move(text));
    for (std::string& text : GameTexts((corpus / "engine-tcec" / "TCEC_Season_6_-_FRC.pgn").string()))
        texts.push_back(std::move(text));
    ASSERT_GT(texts.size(), 100u);
    ExpectSameAsReplay(texts, 200);
}

// A Chess960 game with castling on both wings and a game from a set-up position are
// indexed from their own start, and the start array is no standard start.
TEST(TreeAgainstReplay, OwnStarts) {
    const std::vector<std::string> texts = {
        "[Variant \"Chess960\"]\n[FEN \"bnrbkrqn/pppppppp/8/8/8/8/PPPPPPPP/BNRBKRQN w KQkq - 0 1\"]\n"
        "[Result \"1-0\"]\n\n1. g3 g6 2. Qg2 Qg7 3. O-O O-O 1-0\n",
        "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n[Result \"1/2-1/2\"]\n\n1. e4 Kd7 2. Kd2 1/2-1/2\n",
        "[Result \"0-1\"]\n\n1. e4 e5 0-1\n",
    };
    ExpectSameAsReplay(texts, 12);
    const auto bytes = IndexBytes(texts);
    const auto index = TPositionIndex::Over(bytes);
    TNotation game;
    game.LayoutOnLoad = false;
    game.LoadGame(texts[0]);
    ASSERT_TRUE(game.FischerInfo.Active);
    ASSERT_EQ(game.MainLineLength(), 6);
    const auto start = index->Tree(PositionKey(game.StartPosition, game.StartZug));
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].totals.whiteWins, 1u);
    game.LoadGame(texts[1]);
    const auto setUp = index->Games(PositionKey(game.StartPosition, game.StartZug));
    ASSERT_EQ(setUp.size(), 1u);
    EXPECT_EQ(setUp[0], (TGameAtPly{1, 0}));
}

}  // namespace
