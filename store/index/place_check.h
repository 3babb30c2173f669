#pragma once
// Whether places an index was handed (a cache's, not its own scan's) hold the games it
// names, checked in the file as far as a change needs them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "store/files/binary_file.h"
#include "store/index/game_entry.h"

// Entries in file order, none overlapping the next, the last ending where the file ends:
// what a scan of a file of that size gives.
bool PlacesInOrder(std::span<const TGameEntry> entries, std::int64_t fileSize);

// The file read from its start up to the game after entry `through` (to its end when that
// is the last) finds exactly the entries' starts up to there, and nothing but line ends
// between a game's end and the next start: the rows up to there are the file's games, and
// a change that cuts at them cuts where a scan would.
bool PlacesHoldThrough(const TBinaryFile& file, std::span<const TGameEntry> entries, std::size_t through,
                       std::int64_t fileSize);
