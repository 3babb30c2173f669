#pragma once
// The exclusive lock a change of a PGN file holds from its first check to its last sync,
// so that two writers (the program, veltrano-cli, a second veltrano-cli) never
// interleave: an advisory lock on the file itself. And the stamp that tells whether
// another program changed a file since this one read it.

#include <cstdint>
#include <string>

#include "store/files/binary_file.h"

// How long a writer waits for another one to finish before it gives up.
inline constexpr int WriteLockWaitMilliseconds = 3000;

class TWriteLock {
public:
    // False with a reason when the file cannot be opened or another writer keeps it.
    bool Acquire(const std::string& fileName, std::string& error);
    void Release() { file_.Close(); }
    bool Held() const { return file_.IsOpen(); }

private:
    TBinaryFile file_;
};

// What identifies a file's content as last seen; all zero for a missing file.
struct TFileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modified = 0;
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const std::string& fileName);
