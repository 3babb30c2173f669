#pragma once
// A file addressed by 64-bit byte offsets, with the durability calls the in-place
// rewrites need (fsync of the file and of its folder). Errors are reported through
// results, never thrown.

#include <cstdint>
#include <string>

class TBinaryFile {
public:
    // CreateNew makes a file that did not exist; neither it nor CreateNoFollow (open or
    // create) follows a link at the name.
    enum class Mode { ReadOnly, ReadWrite, CreateReadWrite, CreateTruncate, CreateNew, CreateNoFollow };

    TBinaryFile() = default;
    ~TBinaryFile();
    TBinaryFile(TBinaryFile&& other) noexcept;
    TBinaryFile& operator=(TBinaryFile&& other) noexcept;
    TBinaryFile(const TBinaryFile&) = delete;
    TBinaryFile& operator=(const TBinaryFile&) = delete;

    bool Open(const std::string& fileName, Mode mode);
    // Takes over a descriptor opened elsewhere (a nameless file, say); closed with this.
    void Adopt(int descriptor);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Bytes read (fewer only at the end of the file), or -1 on an I/O error.
    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::int64_t count) const;
    // Bytes written; fewer than count means the disk refused the rest (or -1 on error).
    std::int64_t WriteAt(std::int64_t offset, const void* buffer, std::int64_t count);
    bool ReadAllAt(std::int64_t offset, void* buffer, std::int64_t count) const;
    bool WriteAllAt(std::int64_t offset, const void* buffer, std::int64_t count);

    std::int64_t Size() const;  // -1 on error
    bool Truncate(std::int64_t size);
    bool Sync();
    // An advisory lock held until the file is closed; false when another holds it.
    bool TryLockExclusive();
    // The same, waiting up to waitMilliseconds for another holder to let go.
    bool LockExclusive(int waitMilliseconds);

    // The system's text for the last failed call on this file ("No space left on device").
    std::string ErrorText() const;
    bool HasError() const { return errno_ != 0; }
    // For a call made on Descriptor() outside this class: its error becomes the file's.
    void RecordError(int error) { errno_ = error; }
    int Descriptor() const { return fd_; }

private:
    bool Failed() const;  // records errno; always false

    int fd_ = -1;
    mutable int errno_ = 0;
};

// The system's text for an errno value.
std::string SystemErrorText(int error);

// Makes a new or renamed entry of the folder durable.
bool SyncFolderOf(const std::string& fileName);

bool FileExists(const std::string& fileName);
// True when the name leads (through links) to a regular file. Folders, pipes and devices
// hold no games, and opening a pipe would wait for a writer: the name is looked at, not
// opened.
bool IsRegularFile(const std::string& fileName);
// True when the file exists and this user may not write it (the read-only attribute).
bool IsReadOnlyFile(const std::string& fileName);
// Modification time in nanoseconds since the epoch, -1 when the file is missing.
std::int64_t FileModificationTime(const std::string& fileName);
