#include <gtest/gtest.h>


#include "position_from_fen.h"
#include "rules/fen.h"
#include "rules/squares.h"
#include "search/engine_perft.h"
#include "tests/support/perft_table.h"

namespace {

std::uint64_t enginePerft(const std::string& fen, int depth, const TFischerInfo* info = nullptr) {
    const TestPosition position = PositionFromFen(fen);
    return search::EnginePerft(position.board, position.zug, depth, info);
}

// A FEN's placement names every rook it meets: here the rook on f2 comes first, so the
// king-side rook square is d1, on the queen's side of the king.
TEST(EnginePerft, RookOnTheWrongWingDoesNotCastle) {
    const std::string fen = "b1nrkrqb/1p1npppp/p2p4/2p5/5P2/4P2P/PPPP1RP1/BNNRK1QB w Dfd - 0 1";
    TSchachbrett board;
    TZug zug;
    TFischerInfo info;
    std::int16_t moveNumber = 1;
    ASSERT_TRUE(FENToPosition(fen, board, zug, &info, moveNumber));
    info.Active = true;
    info.WhiteKingSquare = SqE1;
    info.BlackKingSquare = SqE8;
    ASSERT_EQ(info.WhiteRookKingSide, SqD1);
    EXPECT_EQ(search::EnginePerft(board, zug, 3, &info), 12603u);
}

// One ply deeper than the rules' own test: this generator is made for search.
TEST(EnginePerft, PublicPositions) {
    for (const PublicPerftPosition& p : PublicPerftPositions)
        EXPECT_EQ(enginePerft(p.fen, p.depth + 1), p.nodes[1]) << p.name;
}

TEST(EnginePerft, DepthOutOfRangeThrows) {
    const TestPosition position = PositionFromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_THROW(search::EnginePerft(position.board, position.zug, -1), std::invalid_argument);
    EXPECT_EQ(search::EnginePerft(position.board, position.zug, 0), 1u);
}

TEST(EnginePerft, SharedStandardTable) {
    std::vector<PerftRow> rows = SharedPerftRows("perft_standard.tsv", 200000);
    if (rows.empty()) GTEST_SKIP() << "shared perft data not present";
    std::erase_if(rows, IsImpossibleCastlingRow);
    for (const PerftRow& row : rows) {
        EXPECT_EQ(enginePerft(row.fen, row.depth), row.nodes) << row.label << ": " << row.fen;
    }
}

TEST(EnginePerft, SharedChess960Table) {
    const std::vector<PerftRow> rows = SharedPerftRows("perft_chess960.tsv", 100000);
    if (rows.empty()) GTEST_SKIP() << "shared perft data not present";
    for (const PerftRow& row : rows) {
        Chess960Position position;
        ASSERT_TRUE(ReadChess960Position(row.fen, position)) << row.fen;
        EXPECT_EQ(search::EnginePerft(position.board, position.zug, row.depth, &position.info), row.nodes)
            << row.label << ": " << row.fen;
    }
}

}  // namespace
