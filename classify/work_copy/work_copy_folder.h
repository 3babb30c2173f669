#pragma once
// The folder of a private work copy in the temporary folder, "veltrano-copy-PID-XXXXXX".
// Its process holds an advisory lock on it while the copy is in use, so that a later run
// can tell a folder left behind by a killed run from one in use, and remove only the
// former.

#include <string>

#include "store/files/binary_file.h"

class TWorkCopyFolder {
public:
    TWorkCopyFolder() = default;
    ~TWorkCopyFolder() { Remove(); }
    TWorkCopyFolder(const TWorkCopyFolder&) = delete;
    TWorkCopyFolder& operator=(const TWorkCopyFolder&) = delete;

    // Makes and locks a new folder in temp; false with a reason when it cannot.
    bool Make(const std::string& temp, std::string& error);
    // Removes the folder with everything in it.
    void Remove();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    TBinaryFile lock_;  // the folder itself, opened to hold its lock
};

// Removes from the temporary folder the folders of this user's work copies whose
// process has ended (its pid is gone) and whose lock nobody holds.
void RemoveStaleWorkCopies();
