#pragma once
// The backup of a file's tail made before a game is inserted, replaced or deleted in
// place. It is complete on disk before the file is touched: written under a temporary
// name, synced, renamed and its folder entry synced, so a backup file that exists under
// its own name always holds the whole tail.

#include <cstdint>
#include <functional>
#include <string>

#include "store/files/binary_file.h"

// "backup" + "dd.mm." + letter + "_game" + gameNumber + "-" + gameCount + "_" + name,
// in the folder of fileName.
std::string BackupFileNameWith(const std::string& fileName, int day, int month, char letter,
                               std::int64_t gameNumber, std::int64_t gameCount);
// Today's name: the first letter "a" … "y" whose file does not exist, else "z".
std::string ChooseBackupFileName(const std::string& fileName, std::int64_t gameNumber, std::int64_t gameCount);
// The empty file that stands beside a file while a game is appended to it, named like a
// backup with "size" + the file's size before the append in place of the game: an append
// cut short is undone by cutting the file back to that size.
std::string ChooseAppendMarkerName(const std::string& fileName, std::int64_t oldSize);

// Makes the marker of an append to file, whose size is oldSize, recording the bytes in
// front of its end. False with a reason, and no marker left, on failure.
bool MakeAppendMarker(const TBinaryFile& file, std::int64_t oldSize, const std::string& markerName, std::string& error);

// Progress in percent; returning false cancels the copy.
using TCopyProgress = std::function<bool(int percent)>;

// Copies source from offset to its end into backupName, followed by the record of the
// bytes in front of offset that ties the backup to its file. False (and no backup file left)
// when cancelled or on any I/O error, a short write included; error then says why.
// The copy is made under backupName + ".part", created anew: a link planted under that
// name is removed, never followed. The backup is left open in `backup`, for the tail move
// to read the tail from.
bool MakeBackupCopy(const TBinaryFile& source, std::int64_t offset, const std::string& backupName,
                    const TCopyProgress& progress, TBinaryFile& backup, std::string& error);

// The name a backup is written under until it is complete.
std::string PartialBackupName(const std::string& backupName);
