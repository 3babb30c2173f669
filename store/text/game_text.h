#pragma once
// The text written for a game: trimmed, in the file's line ends, ended by a line end,
// with an empty line on the side where another game follows or precedes it.

#include <cstdint>
#include <string>
#include <string_view>

enum class TWriteKind { Append, Insert, Replace };

inline constexpr std::string_view GameSeparator = "\r\n\r\n";

struct TComposedGame {
    std::string text;
    std::size_t gameStart = 0;  // where the game starts in text, after the line ends in front
};

// entryCount: games in the file before the write; replacingLast: the replaced game is
// the last entry of a complete index. fileSize and trailingLineEnds (at most 2) say how
// an appended game must be set apart from what the file ends with.
TComposedGame ComposeGameText(std::string_view text, TWriteKind kind, std::int64_t entryCount, bool replacingLast,
                              std::string_view lineEnd, std::int64_t fileSize = 0, int trailingLineEnds = 0);
