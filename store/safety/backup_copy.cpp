/*
 * Builds dated backup and marker names in a file's folder and writes the backup of a file's tail.
 * A fresh ".part" file receives the bytes from the offset to the end, then the identity record of
 * the bytes in front of the offset. It is then synced, renamed to its final name, and its folder
 * is synced. The append marker holds only that identity record. After a failure the half-made file
 * is unlinked; after success the backup stays open in the caller's target.
 */
#include "store/safety/backup_copy.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "rules/squares.h"
#include "store/files/range_copy.h"
#include "store/safety/leftover_record.h"

namespace {

bool CopyTail(const TBinaryFile& source, std::int64_t offset, TBinaryFile& target, const TCopyProgress& progress,
              std::string& error) {
    const std::int64_t size = source.Size();
    if (size < 0) {
        error = source.ErrorText();
        return false;
    }
    int lastPercent = -1;
    // Progress is passed on only when the percent changes, so the caller is asked at most once per
    // percent, and a missing callback never stops the copy.
    const auto step = [&](std::int64_t copied) {
        const int percent = Percent(copied, size - offset);
        return percent == lastPercent || !progress || progress(lastPercent = percent);
    };
    // The tail lands at offset 0 of the target, so the backup's first size - offset bytes are the
    // tail and the identity record follows them.
    switch (CopyRange(source, offset, target, 0, size - offset, step)) {
    case TRangeCopyEnd::Copied: return true;
    case TRangeCopyEnd::Stopped: error = "cancelled"; break;
    case TRangeCopyEnd::SourceEnded: error = "the file became shorter while it was copied"; break;
    case TRangeCopyEnd::ReadFailed: error = "reading the file: " + source.ErrorText(); break;
    case TRangeCopyEnd::WriteFailed: error = target.ErrorText(); break;
    }
    return false;
}

// Names the file the backup belongs to, after the tail.
bool AppendIdentityRecord(const TBinaryFile& source, std::int64_t offset, TBinaryFile& target, std::string& error) {
    std::string record;
    if (!IdentityRecordText(source, offset, record, error)) return false;
    // The record is written at the target's current size, which after CopyTail is the tail's
    // length.
    const std::int64_t end = target.Size();
    if (end >= 0 && target.WriteAllAt(end, record.data(), std::int64_t(record.size()))) return true;
    error = target.ErrorText();
    return false;
}

bool CreatePartial(const std::string& partial, TBinaryFile& target, std::string& error) {
    // Whatever stands under the name is a leftover (the caller holds the file's lock):
    // unlinking removes a link itself, not what it points to.
    if (::unlink(partial.c_str()) != 0 && errno != ENOENT) {
        error = SystemErrorText(errno);
        return false;
    }
    if (target.Open(partial, TBinaryFile::Mode::CreateNew)) return true;
    error = target.ErrorText();
    return false;
}

// "backup" + "dd.mm." + letter + "_" + what + "_" + name, in the folder of fileName.
std::string BackupName(const std::string& fileName, int day, int month, char letter, const std::string& what) {
    const std::filesystem::path path(fileName);
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.", day, month);
    // For fileName "/g/games.pgn", day 5, month 3, letter 'b' and what "game7-40", this gives
    // "/g/backup05.03.b_game7-40_games.pgn".
    const std::string name = "backup" + std::string(date) + letter + "_" + what + "_" + path.filename().string();
    return (path.parent_path() / name).string();
}

// Today's name: the first letter "a" … "y" whose file does not exist, else "z".
std::string ChooseName(const std::string& fileName, const std::string& what) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Day and month come from local time; tm_mon counts from 0, hence the + 1.
    localtime_r(&now, &local);
    // The loop stops before 'z', so 'z' is returned whether or not that file already exists.
    for (char letter = 'a'; letter < 'z'; ++letter) {
        const std::string name = BackupName(fileName, local.tm_mday, local.tm_mon + 1, letter, what);
        if (!FileExists(name)) return name;
    }
    return BackupName(fileName, local.tm_mday, local.tm_mon + 1, 'z', what);
}

std::string GameWhat(std::int64_t gameNumber, std::int64_t gameCount) {
    return "game" + std::to_string(gameNumber) + "-" + std::to_string(gameCount);
}

}  // namespace

std::string BackupFileNameWith(const std::string& fileName, int day, int month, char letter,
                               std::int64_t gameNumber, std::int64_t gameCount) {
    return BackupName(fileName, day, month, letter, GameWhat(gameNumber, gameCount));
}

std::string ChooseBackupFileName(const std::string& fileName, std::int64_t gameNumber, std::int64_t gameCount) {
    return ChooseName(fileName, GameWhat(gameNumber, gameCount));
}

std::string ChooseAppendMarkerName(const std::string& fileName, std::int64_t oldSize) {
    return ChooseName(fileName, "size" + std::to_string(oldSize));
}

std::string PartialBackupName(const std::string& backupName) { return backupName + ".part"; }

bool MakeBackupCopy(const TBinaryFile& source, std::int64_t offset, const std::string& backupName,
                    const TCopyProgress& progress, TBinaryFile& target, std::string& error) {
    const std::string partial = PartialBackupName(backupName);
    bool made = CreatePartial(partial, target, error) && CopyTail(source, offset, target, progress, error) &&
                AppendIdentityRecord(source, offset, target, error);
    if (made && !target.Sync()) {
        error = target.ErrorText();
        made = false;
    }
    // A failed step closes the target here; the second Close below covers a failed rename or
    // folder sync.
    if (!made) target.Close();
    // After the rename, the still open target refers to the finished backup under its final name.
    const bool renamed = made && std::rename(partial.c_str(), backupName.c_str()) == 0;
    if (made && (!renamed || !SyncFolderOf(backupName))) {
        error = SystemErrorText(errno);
        made = false;
    }
    // Whichever name the file stands under at this point is unlinked, so after a failure neither
    // the backup nor its ".part" remains.
    if (!made) {
        target.Close();
        ::unlink(renamed ? backupName.c_str() : partial.c_str());
    }
    return made;
}

bool MakeAppendMarker(const TBinaryFile& file, std::int64_t oldSize, const std::string& markerName, std::string& error) {
    std::string record;
    // The record is built first, from the file's bytes in front of oldSize; the marker holds
    // nothing else.
    if (!IdentityRecordText(file, oldSize, record, error)) return false;
    TBinaryFile marker;
    const bool made = marker.Open(markerName, TBinaryFile::Mode::CreateNew) &&
                      marker.WriteAllAt(0, record.data(), std::int64_t(record.size())) && marker.Sync() &&
                      SyncFolderOf(markerName);
    if (made) return true;
    error = marker.HasError() ? marker.ErrorText() : SystemErrorText(errno);
    // The marker is unlinked only when this call opened it: if Open failed, the name may belong to
    // a file this call did not create.
    if (marker.IsOpen()) ::unlink(markerName.c_str());
    return false;
}
