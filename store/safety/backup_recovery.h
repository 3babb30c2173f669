#pragma once
// Putting back what an interrupted insert, replace, delete or append left beside a file.
// A rewrite never touches the file before the changed game's start, and the bytes
// written there begin with a game's "[Event " line, so that game's start is found again
// by counting games; the backup's tail goes back there and the file is cut after it. An
// append leaves only a marker with the file's old size: the file is cut back to it.

#include <cstdint>
#include <string>
#include <vector>

struct TLeftOverBackup {
    std::string fileName;       // the backup file or the append marker
    std::int64_t gameNumber;    // the changed game, counted from 1 (0 for a marker)
    std::int64_t gameCount;     // the games of the file before the change (0 for a marker)
    std::int64_t cutAt = -1;    // a marker: the file's size before the append
    bool completed = false;     // recovery found its change done and only removed it
};

// The complete backups and append markers of fileName in its folder, newest first.
std::vector<TLeftOverBackup> FindLeftOverBackups(const std::string& fileName);

// Removes the half-written backups (".part") of fileName: a backup is complete before
// the file is touched, so they are never needed. Call it only under the file's lock.
void RemovePartialBackups(const std::string& fileName);

// Restores fileName from the backup and deletes it; false with a reason on failure. A
// backup that names another file than fileName is refused and both are left as they
// are; one marked as done is only deleted.
bool RestoreFromBackup(const std::string& fileName, const TLeftOverBackup& backup, std::string& error);

// Under the file's write lock: removes the half-written backups and restores every
// leftover, newest first. restored lists the backups put back or, marked completed,
// only removed.
bool RecoverFile(const std::string& fileName, std::vector<TLeftOverBackup>& restored, std::string& error);
