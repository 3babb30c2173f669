#pragma once
// The text written for a game: trimmed, with the separator (one empty line, CR LF CR LF)
// on the side where another game follows or precedes it.

#include <cstdint>
#include <string>
#include <string_view>

enum class TWriteKind { Append, Insert, Replace };

inline constexpr std::string_view GameSeparator = "\r\n\r\n";

// entryCount: games in the file before the write; replacingLast: the replaced game is
// the last entry of a complete index.
std::string ComposeGameText(std::string_view text, TWriteKind kind, std::int64_t entryCount, bool replacingLast);
