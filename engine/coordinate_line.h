#pragma once
// A line of moves in coordinates ("e2e4 e7e5 g1f3", as UCI engines and some xboard
// engines write them) played from a position and written in SAN with English piece
// letters, numbered from 1 ("1. e4 e5 2. Nf3", or "1. ... e5 2. Nf3" for Black).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_position.h"

struct TCoordinateMove {
    std::int32_t From = 0, To = 0, Promotion = 0;  // mailbox squares, unsigned piece kind
};

// "e2e4", "e7e8q"; nothing when the text is no coordinate move.
std::optional<TCoordinateMove> ReadCoordinateMove(std::string_view text);

// The SAN of a legal move in the position, which then plays it; nothing when illegal.
std::optional<std::string> PlayCoordinateMove(TSchachbrett& board, TZug& zug, const TCoordinateMove& move);

// The numbered SAN line; it ends at the first move that is unreadable or illegal.
// played, when given, receives how many moves the line holds.
std::string SanLineFromNumberOne(const TEnginePosition& position, const std::vector<std::string>& moves,
                                 std::size_t* played = nullptr);
