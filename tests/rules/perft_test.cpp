#include <gtest/gtest.h>

#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/perft.h"
#include "rules/position.h"
#include "tests/support/perft_table.h"

namespace {

std::uint64_t perftOf(const std::string& fen, int depth) {
    TSchachbrett board;
    TZug zug;
    std::int16_t n = 1;
    EXPECT_TRUE(FENToPosition(fen, board, zug, nullptr, n)) << fen;
    return Perft(board, zug, nullptr, depth);
}

// The public reference positions, at depths that stay well under a second each.
TEST(Perft, PublicPositions) {
    for (const PublicPerftPosition& p : PublicPerftPositions) EXPECT_EQ(perftOf(p.fen, p.depth), p.nodes[0]) << p.name;
}

// The whole shared reference tables at small node counts, when the data is present.
TEST(Perft, SharedStandardTable) {
    auto rows = SharedPerftRows("perft_standard.tsv", 20000);
    std::erase_if(rows, IsImpossibleCastlingRow);
    if (rows.empty()) GTEST_SKIP() << "shared perft data not present";
    for (const PerftRow& row : rows) EXPECT_EQ(perftOf(row.fen, row.depth), row.nodes) << row.label << ": " << row.fen;
}

TEST(Perft, SharedChess960Table) {
    const auto rows = SharedPerftRows("perft_chess960.tsv", 3000);
    if (rows.empty()) GTEST_SKIP() << "shared perft data not present";
    for (const PerftRow& row : rows) {
        Chess960Position position;
        ASSERT_TRUE(ReadChess960Position(row.fen, position)) << row.fen;
        EXPECT_EQ(Perft(position.board, position.zug, &position.info, row.depth), row.nodes) << row.label << ": " << row.fen;
    }
}

}  // namespace
