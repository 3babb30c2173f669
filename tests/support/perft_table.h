#pragma once
// The shared perft reference tables (FEN, depth, nodes, label; tab-separated), read by
// the optional tests of both move generators.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/fen.h"
#include "rules/movegen.h"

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
