#pragma once
// A temporary file for the parts of a build that do not stay in memory. It has no name
// (or loses it as soon as it is opened), so it goes with the process on every exit, a
// kill included, and nothing is ever left that a later run could read as a cache.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/files/binary_file.h"

namespace positions {

class TSpillFile {
public:
    // Null, with the system's reason in error, when no file can be made in folder.
    static std::unique_ptr<TSpillFile> Create(const std::filesystem::path& folder, std::string& error);
    TSpillFile(const TSpillFile&) = delete;
    TSpillFile& operator=(const TSpillFile&) = delete;

    // Buffered; false on a write error (a full disk), and every later call is false too.
    bool Append(const void* data, std::size_t size);
    bool Flush();
    // Bytes appended so far, written or not.
    std::uint64_t Size() const { return written_ + buffer_.size(); }
    // Reads bytes already flushed; false on an error or a short file.
    bool ReadAt(std::uint64_t offset, void* into, std::size_t size);
    // The system's reason for the first failure, empty while there is none.
    const std::string& Error() const { return error_; }

private:
    explicit TSpillFile(int descriptor) { file_.Adopt(descriptor); }
    bool Fail(int number);

    TBinaryFile file_;
    std::uint64_t written_ = 0;
    std::vector<std::byte> buffer_;
    std::string error_;
};

// Removes what a killed build may have left in folder when the system could not make a
// nameless file there (a name held only for the moment between making it and unlinking it).
void RemoveStaleSpillFiles(const std::filesystem::path& folder);

}  // namespace positions
