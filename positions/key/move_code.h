#pragma once
// A move in 16 bits, as the index keeps it: from and to as 0..63, then either the promotion
// piece or, for castling, its side. 0 is no move (a game's last position).

#include <cstdint>

#include "rules/types.h"

namespace positions {

using TMoveCode = std::uint16_t;
constexpr TMoveCode NoMove = 0;

struct TDecodedMove {
    std::int32_t from = 0, to = 0;  // mailbox squares; for castling the king's squares
    std::int32_t promotion = 0;     // unsigned piece kind, 0 none
    std::int32_t castling = 0;      // 0 none, 1 king-side, 2 queen-side
};

// A move of the game tree (the record after it); castling is kept as the king's move
// onto the g or c file in standard chess and Chess960 alike.
TMoveCode EncodeMove(const TZug& move);
// NoMove and codes no square fits decode with from == 0.
TDecodedMove DecodeMove(TMoveCode code);

}  // namespace positions
