#pragma once
// The walk along a game's main line that the opening look-ups share.

#include <cstdint>
#include <span>

#include "classify/openings/fen_index.h"
#include "notation/game/notation.h"

// One table to search: the latest position of the main line, at most maxStepsBack moves
// before its end, whose OpeningKey the index holds gives row (of a key several rows share,
// the row of the game's own move order, else the first).
struct TTableSearch {
    const TFenIndex* Index = nullptr;
    std::int32_t MaxStepsBack = 0;
    std::int32_t Row = -1;  // the result, -1 when no position matched
};

// Searches every table in one walk over the loaded game's main line. The walk goes
// forward and stops once fewer pieces stand on the board than any key holds, since
// pieces never come back; the result is the one a walk back from the end would find.
// The notation's cursor is left somewhere on the main line.
void FindLatestTableRows(TNotation& notation, std::span<TTableSearch> searches);
