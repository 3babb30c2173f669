#pragma once
// Square tables of the evaluation, indexed by mailbox square.

#include <cstdint>

namespace search {

// 0 on the corners' neighbours up to 24 on d4, e4, d5 and e5.
std::int32_t CentreValue(std::int32_t square);

// Middlegame value of a pawn of `side` on square: grows towards promotion, favours the centre files.
std::int32_t PawnAdvanceValue(std::int32_t side, std::int32_t square);

}  // namespace search
