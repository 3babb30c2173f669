/*
 * Takes an advisory exclusive lock by opening the file and locking the descriptor. The lock lasts
 * until Release or until the holder is destroyed. StampOf reads a file's device, inode, size and
 * modification time for later comparison.
 */
#include "store/files/write_lock.h"

#include <sys/stat.h>

bool TWriteLock::Acquire(const std::string& fileName, std::string& error) {
    // A read-only open is enough for flock, so a file this user cannot write can still be locked.
    if (!file_.Open(fileName, TBinaryFile::Mode::ReadOnly)) {
        error = "cannot open " + fileName + ": " + file_.ErrorText();
        return false;
    }
    if (file_.LockExclusive(WriteLockWaitMilliseconds)) return true;
    error = fileName + " is being changed by another program; try again when it has finished";
    // Closing after a refused lock leaves Held false.
    file_.Close();
    return false;
}

TFileStamp StampOf(const std::string& fileName) {
    struct stat info {};
    // A file that cannot be stat'ed gets the all-zero stamp.
    if (::stat(fileName.c_str(), &info) != 0) return {};
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), info.st_size,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
