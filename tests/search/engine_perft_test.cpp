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

TEST(EnginePerft, PublicPositions) {
    struct Case { const char* name; const char* fen; int depth; std::uint64_t nodes; };
    const Case cases[] = {
        {"initial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
        {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
        {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
        {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
        {"position 4 mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
        {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
        {"position 6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 89890},
    };
    for (const Case& c : cases) EXPECT_EQ(enginePerft(c.fen, c.depth), c.nodes) << c.name;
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
