#pragma once
// The search component's attack test.

#include <cstdint>

#include "search/search_board.h"

namespace search {

// True when a piece of colour `by` attacks square. Square 0 (a missing king) is never attacked.
bool IsAttackedBy(const TSchachbrett& board, std::int32_t square, std::int32_t by);

// True when the king of `side` stands attacked.
bool KingInCheck(const TSearchBoard& sb, std::int32_t side);

}  // namespace search
