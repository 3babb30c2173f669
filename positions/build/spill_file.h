#pragma once
// A temporary file for the parts of a build that do not stay in memory. It has no name
// (or loses it as soon as it is opened), so it goes with the process on every exit, a
// kill included, and nothing is ever left that a later run could read as a cache.
//
// Where the file system allows it, the file bypasses the page cache (O_DIRECT): what is
// spilled is read back once, and caching it only costs the system fresh pages and copies.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "store/files/binary_file.h"
#include "store/files/direct_io.h"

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
    std::uint64_t Size() const { return bufferStart_ + buffered_; }
    // Reads bytes already flushed; false on an error or a short file.
    bool ReadAt(std::uint64_t offset, void* into, std::size_t size);
    // The system's reason for the first failure, empty while there is none.
    const std::string& Error() const { return error_; }
    bool Direct() const { return direct_; }

private:
    explicit TSpillFile(int descriptor);
    bool Fail(int number);
    bool WriteBuffer();
    bool ReadDirect(std::uint64_t offset, std::byte* into, std::size_t size);
    void StopDirect();

    TBinaryFile file_;
    bool direct_ = false;
    // The write buffer holds the file's bytes from bufferStart_ on, a multiple of the
    // block size, so direct writes stay aligned; a flushed partial block stays in it.
    TAlignedBytes buffer_, readBlocks_;
    std::uint64_t bufferStart_ = 0;
    std::size_t buffered_ = 0;
    std::string error_;
};

// Removes what a killed build may have left in folder when the system could not make a
// nameless file there (a name held only for the moment between making it and unlinking it).
void RemoveStaleSpillFiles(const std::filesystem::path& folder);

}  // namespace positions
