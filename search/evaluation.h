#pragma once
// Static evaluation from the side to move's view.

#include <cstdint>

#include "search/search_board.h"

namespace search {

struct TStaticValue {
    std::int32_t Score = 0;
    bool InCheck = false;  // the side to move stands in check
};

// 32000 - ply when the side to move can take the enemy king (the last move was
// illegal). Skips the positional terms when material alone lies 350 outside the window.
TStaticValue Evaluate(const TSearchBoard& sb, std::int32_t alpha, std::int32_t beta);

}  // namespace search
