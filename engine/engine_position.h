#pragma once
// The position handed to the engine thread: the thread never reads the board or the
// notation itself.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/types.h"

struct TEnginePosition {
    TSchachbrett Board{};
    TZug Zug{};
    std::int32_t MoveNumber = 1;     // the full-move number of this position
    TFischerInfo Fischer{};          // the game's Chess960 castling, Active in a Chess960 game
    std::string StartFen;            // UCI: the game's start, when Moves lead from it here
    std::vector<std::string> Moves;  // UCI: coordinate moves from StartFen ("e2e4", "e7e8q")
    std::uint64_t Serial = 0;        // the host's number for this position; its lines carry it
};

// The position of a FEN text; false when it cannot be read. Castling rights written as
// rook files ("HAha") make it a Chess960 position.
bool EnginePositionFromFen(const std::string& fen, TEnginePosition& position);
