#pragma once
// The games of a PGN file read once from start to end, each handed over while its bytes
// are in memory, without keeping where any of them lies: for a reader that visits every
// game once (the position index), so that its memory does not grow with the file. The
// games are those a list's scan finds, numbered the same way.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/text/game_size_limit.h"

struct TStreamedGame {
    std::int64_t entry = 0;
    // Without the padding around it; empty for a game longer than the limit.
    std::string_view text;
    // Where the game ends in the file, and the file's size when the reading started.
    std::int64_t endOffset = 0, fileSize = 0;
};

// Calls visit for each game in file order; visit returns false to stop. False when the
// file cannot be read (error says why) or visit stopped.
bool StreamPgnGames(const std::string& fileName, const std::function<bool(const TStreamedGame& game)>& visit,
                    std::string& error, std::int64_t gameLimit = GameSizeLimit,
                    std::size_t blockSize = std::size_t(1) << 20);
