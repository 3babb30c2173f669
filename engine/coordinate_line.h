#pragma once
// A line of moves in coordinates ("e2e4 e7e5 g1f3", as UCI engines and some xboard
// engines write them) played from a position and written in SAN with English piece
// letters, numbered from 1 ("1. e4 e5 2. Nf3", or "1. ... e5 2. Nf3" for Black).
// In a Chess960 game UCI engines write castling as the king taking its own rook
// ("e1h1"); such a move is read as castling, onto the g or c file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_position.h"

struct TCoordinateMove {
    std::int32_t From = 0, To = 0, Promotion = 0;  // mailbox squares, unsigned piece kind
    bool Castling = false;  // Chess960 castling: To is the king's square after it
};

// "e2e4", "e7e8q"; nothing when the text is no coordinate move.
std::optional<TCoordinateMove> ReadCoordinateMove(std::string_view text);

// A coordinate move as it reads in the position: with an active Chess960 record the king
// taking its own rook is castling, and so is a king's step to g or c that is only legal
// as castling (an engine not told the game is Chess960).
std::optional<TCoordinateMove> ReadEngineMove(std::string_view text, const TSchachbrett& board, const TZug& zug,
                                              const TFischerInfo* info);

// True when the move record played is the engine's move.
bool IsSameMove(const TZug& played, const TCoordinateMove& move);

// The SAN of a legal move in the position, which then plays it; nothing when illegal.
std::optional<std::string> PlayCoordinateMove(TSchachbrett& board, TZug& zug, const TCoordinateMove& move,
                                              const TFischerInfo* info = nullptr);

// The numbered SAN line; it ends at the first move that is unreadable or illegal.
// played, when given, receives how many moves the line holds.
std::string SanLineFromNumberOne(const TEnginePosition& position, const std::vector<std::string>& moves,
                                 std::size_t* played = nullptr);
