#include <gtest/gtest.h>

#include "position_from_fen.h"
#include "search/move_generator.h"
#include "search/search_board.h"

namespace {

using namespace search;

// Entries beyond the 1000th all land on the spare entry; the ply's list stops at 1000.
TEST(MoveStack, OverflowFillsTheSpareAndIsFlagged) {
    const TestPosition position = PositionFromFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    auto sb = std::make_unique<TSearchBoard>();
    LoadPosition(*sb, position.board, position.zug, nullptr);
    ASSERT_TRUE(GenerateMoves(*sb, true));
    const int moves = MoveCount(*sb);
    ASSERT_GT(moves, 10);

    sb->StackStart[0] = MoveStackSize - 5;
    EXPECT_FALSE(GenerateMoves(*sb, true));
    EXPECT_TRUE(sb->Overflow);
    EXPECT_EQ(sb->StackStart[1], MoveStackSize);
    EXPECT_NE(sb->Stack[MoveStackSize].From, 0);
}

// Without quiet moves only captures, promotions and castling are generated.
TEST(MoveStack, QuietFreeGenerationKeepsCapturesPromotionsAndCastling) {
    const TestPosition position = PositionFromFen("r3k3/1P6/8/8/8/8/1p6/R3K2R w KQq - 0 1");
    auto sb = std::make_unique<TSearchBoard>();
    LoadPosition(*sb, position.board, position.zug, nullptr);
    ASSERT_TRUE(GenerateMoves(*sb, false));
    int promotions = 0, captures = 0, castlings = 0;
    for (int i = sb->StackStart[0]; i < sb->StackStart[1]; ++i) {
        const TMoveEntry& move = sb->Stack[i];
        promotions += move.Promotion != 0;
        captures += move.Captured != 0;
        castlings += move.Castling != 0;
        EXPECT_TRUE(move.Promotion != 0 || move.Captured != 0 || move.Castling != 0) << move.From << "-" << move.To;
    }
    EXPECT_EQ(promotions, 8);  // b8 and xa8, four pieces each
    EXPECT_EQ(captures, 4 + 1);  // bxa8 four times, Rxa8
    EXPECT_EQ(castlings, 1);   // short only: the pawn on b2 guards c1
}

}  // namespace
