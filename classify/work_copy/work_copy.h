#pragma once
// A private copy of a file to read from: it lives in a folder of its own, made afresh
// in the temporary folder, so no other file there is overwritten or removed. The folder
// goes when the copy does (one left behind by a killed run: RemoveStaleWorkCopies).

#include <cstdint>
#include <functional>
#include <string>

#include "classify/work_copy/work_copy_folder.h"

// Free bytes for this user in the file system of folder; -1 when unknown.
std::int64_t FreeSpaceIn(const std::string& folder);

class TWorkCopy {
public:
    TWorkCopy() = default;
    ~TWorkCopy();
    TWorkCopy(const TWorkCopy&) = delete;
    TWorkCopy& operator=(const TWorkCopy&) = delete;

    // Asked for the free space of the temporary folder before copying (tests answer it).
    std::function<std::int64_t(const std::string& folder)> FreeSpace = FreeSpaceIn;

    // False with a reason when there is no room for the copy, or the folder cannot be
    // made or the file copied.
    bool Make(const std::string& source, std::string& error);
    const std::string& FileName() const { return fileName_; }
    const std::string& Folder() const { return folder_.Path(); }

private:
    void Remove();
    bool HasRoom(const std::string& source, const std::string& temp, std::string& error) const;
    void CopyStoreIndex(const std::string& source);

    TWorkCopyFolder folder_;
    std::string fileName_;
};

// Whether two names denote one file: the same file when both exist, else the same
// absolute path.
bool IsSameFile(const std::string& first, const std::string& second);

// Whether nobody may write the file: it has no write permission at all, or lies on a
// file system mounted read-only.
bool IsUnwritableFile(const std::string& fileName);
