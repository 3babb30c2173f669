#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/perft.h"
#include "rules/position.h"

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

struct PerftRow {
    std::string fen, label;
    int depth;
    std::uint64_t nodes;
};

// Rows of a shared reference table with at most maxNodes nodes; empty when absent.
std::vector<PerftRow> sharedRows(const std::string& name, std::uint64_t maxNodes) {
    std::ifstream table(std::string(VELTRANO_SHARED_DATA) + "/perft/" + name);
    std::vector<PerftRow> rows;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        PerftRow row;
        std::string depth, nodes;
        std::getline(fields, row.fen, '\t');
        std::getline(fields, depth, '\t');
        std::getline(fields, nodes, '\t');
        std::getline(fields, row.label, '\t');
        row.depth = std::stoi(depth);
        row.nodes = std::stoull(nodes);
        if (row.nodes <= maxNodes) rows.push_back(row);
    }
    return rows;
}

// The whole shared reference tables at small node counts, when the data is present.
TEST(Perft, SharedStandardTable) {
    // One row rests on how another library treats an impossible castling right (black "q"
    // with the king on h8); it is left out here.
    auto rows = sharedRows("perft_standard.tsv", 20000);
    std::erase_if(rows, [](const PerftRow& row) { return row.label == "asymmetrical-and-king-on-h"; });
    if (rows.empty()) GTEST_SKIP() << "shared perft data not present";
    for (const PerftRow& row : rows) EXPECT_EQ(perftOf(row.fen, row.depth), row.nodes) << row.label << ": " << row.fen;
}

TEST(Perft, SharedChess960Table) {
    const auto rows = sharedRows("perft_chess960.tsv", 3000);
    if (rows.empty()) GTEST_SKIP() << "shared perft data not present";
    for (const PerftRow& row : rows) {
        TSchachbrett board;
        TZug zug;
        TFischerInfo info;
        std::int16_t n = 1;
        ASSERT_TRUE(FENToPosition(row.fen, board, zug, &info, n)) << row.fen;
        info.Active = true;
        info.WhiteKingSquare = FindKing(true, board);
        info.BlackKingSquare = FindKing(false, board);
        EXPECT_EQ(Perft(board, zug, &info, row.depth), row.nodes) << row.label << ": " << row.fen;
    }
}

}  // namespace
