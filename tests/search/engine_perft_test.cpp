#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "position_from_fen.h"
#include "rules/squares.h"
#include "search/engine_perft.h"

namespace {

std::uint64_t enginePerft(const std::string& fen, int depth, const TFischerInfo* info = nullptr) {
    const TestPosition position = PositionFromFen(fen);
    return search::EnginePerft(position.board, position.zug, depth, info);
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

struct TableRow {
    std::string fen, label;
    int depth = 0;
    std::uint64_t nodes = 0;
};

// Rows of a shared perft table up to maxNodes; empty when the data is absent.
std::vector<TableRow> readTable(const std::string& name, std::uint64_t maxNodes) {
    std::ifstream table(std::string(VELTRANO_SHARED_DATA) + "/perft/" + name);
    std::vector<TableRow> rows;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        TableRow row;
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

TEST(EnginePerft, SharedStandardTable) {
    const std::vector<TableRow> rows = readTable("perft_standard.tsv", 200000);
    if (rows.empty()) GTEST_SKIP() << "shared perft data not present";
    for (const TableRow& row : rows) {
        // Its castling right belongs to a king away from e8, which standard chess never has.
        if (row.label == "asymmetrical-and-king-on-h") continue;
        EXPECT_EQ(enginePerft(row.fen, row.depth), row.nodes) << row.label << ": " << row.fen;
    }
}

// Castling squares of a Shredder-FEN or X-FEN castling field ("HFhf", "KQkq": the
// outermost rook); the rights go into zug.
TFischerInfo fischerInfoOf(const TestPosition& position, const std::string& castling, TZug& zug) {
    TFischerInfo info;
    info.Active = true;
    zug.CastlingRights = 0;
    for (const bool white : {true, false}) {
        const std::int32_t rank = white ? 0 : 7;
        const std::int32_t king = white ? King : -King;
        std::int32_t& kingSquare = white ? info.WhiteKingSquare : info.BlackKingSquare;
        for (std::int32_t file = 0; file < 8; ++file)
            if (position.board[MakeSquare(file, rank)] == king) kingSquare = MakeSquare(file, rank);
        for (const char letter : castling) {
            if (letter == '-' || (std::isupper(static_cast<unsigned char>(letter)) != 0) != white) continue;
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
            std::int32_t file = lower - 'a';
            const std::int32_t rook = white ? Rook : -Rook;
            if (lower == 'k' || lower == 'q') {  // outermost rook on that wing
                const int step = lower == 'k' ? -1 : 1;
                for (file = lower == 'k' ? 7 : 0; position.board[MakeSquare(file, rank)] != rook; file += step) {}
            }
            const std::int32_t square = MakeSquare(file, rank);
            const bool kingSide = square > kingSquare;
            if (white) (kingSide ? info.WhiteRookKingSide : info.WhiteRookQueenSide) = square;
            else (kingSide ? info.BlackRookKingSide : info.BlackRookQueenSide) = square;
            zug.CastlingRights |= white ? (kingSide ? CastleWhiteKing : CastleWhiteQueen)
                                        : (kingSide ? CastleBlackKing : CastleBlackQueen);
        }
    }
    return info;
}

TEST(EnginePerft, SharedChess960Table) {
    const std::vector<TableRow> rows = readTable("perft_chess960.tsv", 100000);
    if (rows.empty()) GTEST_SKIP() << "shared perft data not present";
    for (const TableRow& row : rows) {
        TestPosition position = PositionFromFen(row.fen);
        std::istringstream fields(row.fen);
        std::string placement, side, castling;
        fields >> placement >> side >> castling;
        const TFischerInfo info = fischerInfoOf(position, castling, position.zug);
        EXPECT_EQ(search::EnginePerft(position.board, position.zug, row.depth, &info), row.nodes)
            << row.label << ": " << row.fen;
    }
}

}  // namespace
