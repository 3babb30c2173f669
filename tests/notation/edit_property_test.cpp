// Random sequences of edits and moves played into real games: after every step the
// written game reads back into another notation as the same text, and its main line
// replays to the same positions as the tree's; the states kept between the steps give
// the game back step by step, backwards and forwards.
#include <gtest/gtest.h>

#include "notation/history/game_state.h"
#include "tests/notation/random_edits.h"

namespace {

using namespace random_edits;

TEST(EditProperty, EveryEditKeepsTheGameSound) {
    // VELTRANO_EDIT_SEED explores other sequences.
    const char* seed = std::getenv("VELTRANO_EDIT_SEED");
    std::mt19937 random(seed ? static_cast<unsigned>(std::atoi(seed)) : 2026u);
    const auto games = TestGames();
    ASSERT_FALSE(games.empty());
    TNotation n, copy;
    int steps = 0;
    for (const auto& game : games) {
        if (n.LoadGame(game) != 0) continue;
        for (int step = 0; step < 40; ++step, ++steps) {
            const std::string before = n.GetPGN();
            const std::string did = RandomStep(n, random);
            const std::string written = n.GetPGN();
            ASSERT_EQ(copy.LoadGame(written), 0) << did << ": " << copy.ReadErrorText() << "\n" << before << "\n" << written;
            ASSERT_EQ(copy.GetPGN(), written) << did;
            ASSERT_EQ(MainLinePositions(copy), MainLinePositions(n)) << did << "\n" << written;
        }
    }
    std::cout << games.size() << " games, " << steps << " random edits\n";
}

}  // namespace

namespace {

// Undo and redo keep whole states: the game as read, then the text and cursor after each
// edit. Restoring them backwards gives the game as first written byte for byte, forwards
// the edited game, each with its cursor.
TEST(EditProperty, KeptStatesGiveTheGameBackBothWays) {
    std::mt19937 random(33u);
    const auto games = TestGames();
    TNotation n;
    int restored = 0;
    for (std::size_t g = 0; g < games.size(); g += 3) {
        if (n.LoadGame(games[g]) != 0) continue;
        const std::string original = n.GetPGN();
        std::vector<TGameState> states{{games[g], CursorIndex(n)}};
        std::vector<std::string> written{original};
        for (int step = 0; step < 12; ++step) {
            RandomStep(n, random);
            states.push_back(CaptureGameState(n));
            written.push_back(n.GetPGN());
        }
        for (std::size_t i = states.size(); i-- > 0; ++restored) {
            RestoreGameState(n, states[i]);
            ASSERT_EQ(n.GetPGN(), written[i]) << "undo to step " << i << " of game " << g;
            ASSERT_EQ(CursorIndex(n), states[i].Cursor) << "undo to step " << i << " of game " << g;
        }
        EXPECT_EQ(n.GetPGN(), original);
        for (std::size_t i = 1; i < states.size(); ++i, ++restored) {
            RestoreGameState(n, states[i]);
            ASSERT_EQ(n.GetPGN(), written[i]) << "redo to step " << i << " of game " << g;
            ASSERT_EQ(CursorIndex(n), states[i].Cursor) << "redo to step " << i << " of game " << g;
        }
    }
    std::cout << restored << " states restored\n";
}

TEST(EditProperty, CursorIndexFindsEveryMoveAgain) {
    TNotation n;
    ASSERT_EQ(n.LoadGame("[Event \"t\"]\n\n1. e4 (1. d4 d5 (1... Nf6 2. c4) 2. c4) (1. c4) 1... e5 2. Nf3 *\n"), 0);
    const auto nodes = AllNodes(n);
    ASSERT_EQ(nodes.size(), 9u);
    std::vector<std::string> seen;
    for (std::int32_t index = 0; index < 9; ++index) {
        const PBaum node = NodeOfCursorIndex(n, index);
        ASSERT_NE(node, nullptr);
        n.GoToNode(node);
        EXPECT_EQ(CursorIndex(n), index);
        seen.push_back(MoveCoordinates(node->Zug));
    }
    // Each move's variations come before the move that follows it.
    EXPECT_EQ(seen, (std::vector<std::string>{"e2e4", "d2d4", "d7d5", "g8f6", "c2c4", "c2c4", "c2c4", "e7e5", "g1f3"}));
    EXPECT_EQ(NodeOfCursorIndex(n, 9), nullptr);
    EXPECT_EQ(NodeOfCursorIndex(n, -1), nullptr);
}

}  // namespace
