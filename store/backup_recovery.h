#pragma once
// Putting back what an interrupted insert, replace or delete left in its backup file.
// The rewrite never touches the file before the changed game's start, and the bytes
// written there begin with a game's "[Event " line, so that game's start is found again
// by counting games; the backup's tail goes back there and the file is cut after it.

#include <cstdint>
#include <string>
#include <vector>

struct TLeftOverBackup {
    std::string fileName;      // the backup file
    std::int64_t gameNumber;   // the changed game, counted from 1
    std::int64_t gameCount;    // the games of the file before the change
};

// The complete backups of fileName in its folder, newest first.
std::vector<TLeftOverBackup> FindLeftOverBackups(const std::string& fileName);

// Restores fileName from the backup and deletes it; false with a reason on failure.
bool RestoreFromBackup(const std::string& fileName, const TLeftOverBackup& backup, std::string& error);
