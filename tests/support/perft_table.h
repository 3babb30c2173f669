#pragma once
// The shared perft reference tables (FEN, depth, nodes, label; tab-separated), read by
// the optional tests of both move generators.

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/fen.h"
#include "rules/movegen.h"

// The public reference positions with their counts at two depths: one that the rule
// routines run in well under a second, and one deeper for the search's faster generator.
struct PublicPerftPosition {
    const char* name;
    const char* fen;
    int depth;                          // the shallower of the two
    std::array<std::uint64_t, 2> nodes;  // at depth and at depth + 1
};

inline constexpr std::array<PublicPerftPosition, 7> PublicPerftPositions = {{
    {"initial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, {8902, 197281}},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, {2039, 97862}},
    {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, {43238, 674624}},
    {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, {9467, 422333}},
    {"position 4 mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, {9467, 422333}},
    {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2, {1486, 62379}},
    {"position 6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 2, {2079, 89890}},
}};

struct PerftRow {
    std::string fen, label;
    int depth = 0;
    std::uint64_t nodes = 0;
};

// Rows of shared/data/perft/NAME with at most maxNodes nodes; empty when the data is absent.
inline std::vector<PerftRow> SharedPerftRows(const std::string& name, std::uint64_t maxNodes) {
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

// Its castling right belongs to a king away from e8, which standard chess never has; the
// table's count rests on how another library treats such a right.
inline bool IsImpossibleCastlingRow(const PerftRow& row) { return row.label == "asymmetrical-and-king-on-h"; }

// A Chess960 table position: the castling field names the rooks (Shredder-FEN letters or
// X-FEN's outermost rook), the kings stand where the placement puts them.
struct Chess960Position {
    TSchachbrett board;
    TZug zug;
    TFischerInfo info;
};

inline bool ReadChess960Position(const std::string& fen, Chess960Position& position) {
    std::int16_t moveNumber = 1;
    if (!FENToPosition(fen, position.board, position.zug, &position.info, moveNumber)) return false;
    position.info.Active = true;
    // The placement names every rook it meets; only the rooks of rights held count here.
    const std::uint8_t rights = position.zug.CastlingRights;
    if (!(rights & CastleWhiteKing)) position.info.WhiteRookKingSide = 0;
    if (!(rights & CastleWhiteQueen)) position.info.WhiteRookQueenSide = 0;
    if (!(rights & CastleBlackKing)) position.info.BlackRookKingSide = 0;
    if (!(rights & CastleBlackQueen)) position.info.BlackRookQueenSide = 0;
    position.info.WhiteKingSquare = FindKing(true, position.board);
    position.info.BlackKingSquare = FindKing(false, position.board);
    return true;
}
