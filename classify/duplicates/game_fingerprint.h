#pragma once
// What tells two records of one game apart from two games: the players, the date, and
// the moves of the main line from the start position (compared as moves, never as text),
// each reduced to a 64-bit hash; the line's hash grows ply by ply, so a shorter copy's
// hash equals the longer game's hash at the shorter game's length.

#include <cstdint>
#include <string_view>

#include "notation/game/notation.h"

struct TGameFingerprint {
    std::uint64_t players = 0;  // White and Black, folded
    std::uint32_t date = 0;     // year, month and day as numbers; 0 where unknown
    std::uint64_t line = 0;     // the start position and the main line's moves
    std::uint32_t plies = 0;
    std::uint32_t comments = 0;
};

// The hash of the start alone: the position the game starts from (the standard one or the
// FEN tag's, however it is written) and its side to move, castling and en passant.
std::uint64_t LineStart(const TPartiedaten& game);
// The line's hash one ply further.
std::uint64_t LineAfter(std::uint64_t line, const TZug& move);

// Of a game the notation has loaded (main line and the White, Black, Date and FEN tags)
// from text, whose comments are counted.
TGameFingerprint FingerprintOf(const TNotation& notation, std::string_view text);

// Comments in a game's movetext ("{...}" and ";" to the line's end), tags passed over.
std::uint32_t CountComments(std::string_view gameText);
