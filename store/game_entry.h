#pragma once
// One game of an open PGN file.

#include <cstdint>

struct TGameEntry {
    // Names the game while the file is open; unchanged when other games come or go.
    std::int32_t GameID = 0;
    std::int64_t StartOffset = 0;  // the "[" of its first tag
    std::int64_t EndOffset = 0;    // just past its text
};

// A file of millions of games is held in memory entry by entry.
static_assert(sizeof(TGameEntry) <= 24);
