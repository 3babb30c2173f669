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
    struct Case { const char* name; const char* fen; int depth; std::uint64_t nodes; };
    const Case cases[] = {
        {"initial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
        {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 2039},
        {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        {"position 4 mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
        {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2, 1486},
        {"position 6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 2, 2079},
    };
    for (const Case& c : cases) EXPECT_EQ(perftOf(c.fen, c.depth), c.nodes) << c.name;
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
