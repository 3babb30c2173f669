#pragma once
// Square numberings, square names and the progress percentage.

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/types.h"

// Mailbox (21..98) to the 0..63 index (a1 = 0, h8 = 63), and back.
std::uint8_t SquareToIndex64(std::uint8_t square);
std::uint8_t Index64ToSquare(std::uint8_t index);

// "a1".."h8" for a mailbox square on the board; "" for any other value.
std::string SquareName(std::int32_t square);

// Mailbox square of a name like "e4"; 0 when the text is not a square name.
std::int32_t SquareFromName(std::string_view name);

inline constexpr std::int32_t FileOf(std::int32_t square) { return square % 10 - 1; }  // 0..7
inline constexpr std::int32_t RankOf(std::int32_t square) { return square / 10 - 2; }  // 0..7
inline constexpr std::int32_t MakeSquare(std::int32_t file, std::int32_t rank) { return 21 + file + 10 * rank; }

// part * 100 / whole, cut toward zero; 0 when whole is 0.
std::int32_t Percent(std::int64_t part, std::int64_t whole);
