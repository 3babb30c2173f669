#pragma once
// The largest game a reader holds. No game comes near it; a span this long is damage
// (a gap of zero bytes, a runaway tag) and is reported unreadable without being read.

#include <cstdint>

inline constexpr std::int64_t GameSizeLimit = std::int64_t{64} << 20;

// What a reader reports for such a span.
inline constexpr const char* OversizedGameText = "the game is longer than 64 MB: it is not read";
