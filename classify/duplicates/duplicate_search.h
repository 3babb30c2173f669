#pragma once
// Finding the games that several files, or one, hold twice: every game is read once for
// its fingerprint, the longer games of players with a possible shorter copy once more.
// Compressed files are read like any other.

#include <cstdint>
#include <string>
#include <vector>

#include "classify/duplicates/duplicate_groups.h"
#include "classify/output/file_tool_report.h"

struct TGameRef {
    std::size_t file = 0;     // index into the files searched
    std::int64_t entry = 0;   // the game's entry in its file, from 0
};

struct TDuplicateSearch {
    std::vector<std::string> files;
    std::vector<TGameRef> games;          // every game read, in file order
    std::vector<TDuplicateGroup> groups;  // indexes into games
    std::int64_t unreadable = 0;          // games that could not be read (never grouped)
    bool cancelled = false;
    std::string error;                    // why the search stopped; empty when it ran to its end

    // Per game: false for a copy that a group's kept game stands for.
    std::vector<bool> KeptGames() const;
};

// progress(games done, games known so far) may stop the search.
TDuplicateSearch FindDuplicateGames(const std::vector<std::string>& files, const TToolProgress& progress = {});
