/*
 * Wraps one POSIX descriptor with positioned reads and writes, sizing, syncing and an advisory
 * lock, plus free helpers that look at files by name. Each failing call goes through Failed, which
 * keeps errno in errno_ and returns false. ErrorText and HasError then report the last failure
 * until a later call overwrites it.
 */
#include "store/files/binary_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenFlags(TBinaryFile::Mode mode) {
    switch (mode) {
    case TBinaryFile::Mode::ReadOnly: return O_RDONLY;
    case TBinaryFile::Mode::ReadWrite: return O_RDWR;
    case TBinaryFile::Mode::CreateReadWrite: return O_RDWR | O_CREAT;
    case TBinaryFile::Mode::CreateTruncate: return O_RDWR | O_CREAT | O_TRUNC;
    // O_EXCL makes the open fail when the name already exists, and O_NOFOLLOW makes it fail when
    // the name is a link.
    case TBinaryFile::Mode::CreateNew: return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    case TBinaryFile::Mode::CreateNoFollow: return O_RDWR | O_CREAT | O_NOFOLLOW;
    }
    // Reached only for a value outside the enum; it opens for reading.
    return O_RDONLY;
}

}  // namespace

TBinaryFile::~TBinaryFile() { Close(); }

TBinaryFile::TBinaryFile(TBinaryFile&& other) noexcept : fd_(other.fd_), errno_(other.errno_) { other.fd_ = -1; }

TBinaryFile& TBinaryFile::operator=(TBinaryFile&& other) noexcept {
    // Without this check a self-move would close the descriptor it then keeps.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        errno_ = other.errno_;
        other.fd_ = -1;
    }
    return *this;
}

bool TBinaryFile::Open(const std::string& fileName, Mode mode) {
    Close();
    // O_CLOEXEC keeps the descriptor out of programs this process starts; 0644 applies only when
    // the file is created, less the umask.
    fd_ = ::open(fileName.c_str(), OpenFlags(mode) | O_CLOEXEC, 0644);
    // Failed always returns false, so the result is true only when the open succeeded.
    return fd_ >= 0 || Failed();
}

void TBinaryFile::Adopt(int descriptor) {
    Close();
    fd_ = descriptor;
    errno_ = 0;
}

void TBinaryFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::int64_t TBinaryFile::ReadAt(std::int64_t offset, void* buffer, std::int64_t count) const {
    auto* bytes = static_cast<char*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        // pread leaves the descriptor's offset alone, and the loop keeps going after short reads
        // until count bytes or the end.
        const ssize_t got = ::pread(fd_, bytes + done, static_cast<size_t>(count - done), offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Failed();
            return -1;
        }
        // Zero bytes means the end of the file, so fewer than count bytes come back.
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::int64_t TBinaryFile::WriteAt(std::int64_t offset, const void* buffer, std::int64_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(fd_, bytes + done, static_cast<size_t>(count - done), offset + done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            Failed();
            // Bytes already written are reported rather than -1, so the caller knows how far the
            // file was changed.
            return done > 0 ? done : -1;
        }
        if (put == 0) break;
        done += put;
    }
    return done;
}

bool TBinaryFile::ReadAllAt(std::int64_t offset, void* buffer, std::int64_t count) const {
    return ReadAt(offset, buffer, count) == count;
}

bool TBinaryFile::WriteAllAt(std::int64_t offset, const void* buffer, std::int64_t count) {
    // Clearing first lets the check below tell a short write without an error from one that
    // failed.
    errno_ = 0;
    const std::int64_t put = WriteAt(offset, buffer, count);
    if (put >= 0 && put < count && errno_ == 0) errno_ = ENOSPC;  // a short write without an error: the disk is full
    return put == count;
}

std::int64_t TBinaryFile::Size() const {
    struct stat info {};
    // On a closed file Failed records EBADF when errno holds nothing.
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        Failed();
        return -1;
    }
    return info.st_size;
}

bool TBinaryFile::Truncate(std::int64_t size) { return (fd_ >= 0 && ::ftruncate(fd_, size) == 0) || Failed(); }

bool TBinaryFile::Sync() { return (fd_ >= 0 && ::fsync(fd_) == 0) || Failed(); }

bool TBinaryFile::TryLockExclusive() { return (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) || Failed(); }

bool TBinaryFile::LockExclusive(int waitMilliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    while (!TryLockExclusive()) {
        // Any error other than another holder's lock stops at once. A wait of 0 makes one try, and
        // 3000 ms makes about 300 tries 10 ms apart.
        if (errno_ != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool TBinaryFile::Failed() const {
    errno_ = fd_ < 0 && errno == 0 ? EBADF : errno;
    return false;
}

std::string TBinaryFile::ErrorText() const { return SystemErrorText(errno_); }

std::string SystemErrorText(int error) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

bool SyncFolderOf(const std::string& fileName) {
    const std::filesystem::path parent = std::filesystem::path(fileName).parent_path();
    // A bare name has no parent, so "games.pgn" syncs the current folder.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool FileExists(const std::string& fileName) {
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& fileName) {
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsReadOnlyFile(const std::string& fileName) {
    // access checks the real user's rights, not those of the file's attribute bits alone.
    return FileExists(fileName) && ::access(fileName.c_str(), W_OK) != 0;
}

std::int64_t FileModificationTime(const std::string& fileName) {
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) return -1;
    // For example 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}
