#include "positions/build/spill_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace positions {
namespace {

constexpr std::size_t BufferBytes = std::size_t(1) << 20;
constexpr std::string_view NamedPrefix = ".spill-";

std::string Reason(int number) { return std::strerror(number); }

// The named fallback for file systems without O_TMPFILE: "<folder>/.spill-<pid>-XXXXXX".
int OpenNamed(const std::filesystem::path& folder) {
    std::string name = (folder / (std::string(NamedPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0) unlink(name.c_str());
    return descriptor;
}

}  // namespace

std::unique_ptr<TSpillFile> TSpillFile::Create(const std::filesystem::path& folder, std::string& error) {
    int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) descriptor = OpenNamed(folder);
    if (descriptor < 0) {
        error = Reason(errno);
        return nullptr;
    }
    return std::unique_ptr<TSpillFile>(new TSpillFile(descriptor));
}

TSpillFile::~TSpillFile() {
    if (descriptor_ >= 0) close(descriptor_);
}

bool TSpillFile::Fail(int number) {
    if (error_.empty()) error_ = Reason(number == 0 ? EIO : number);
    return false;
}

bool TSpillFile::Append(const void* data, std::size_t size) {
    if (!error_.empty()) return false;
    const auto* bytes = static_cast<const std::byte*>(data);
    while (size > 0) {
        if (buffer_.capacity() < BufferBytes) buffer_.reserve(BufferBytes);
        const std::size_t piece = std::min(size, BufferBytes - buffer_.size());
        buffer_.insert(buffer_.end(), bytes, bytes + piece);
        bytes += piece;
        size -= piece;
        if (buffer_.size() == BufferBytes && !Flush()) return false;
    }
    return true;
}

bool TSpillFile::Flush() {
    if (!error_.empty()) return false;
    const std::byte* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t written = pwrite(descriptor_, data, left, off_t(written_));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= std::size_t(written);
        written_ += std::uint64_t(written);
    }
    buffer_.clear();
    return true;
}

bool TSpillFile::ReadAt(std::uint64_t offset, void* into, std::size_t size) {
    auto* bytes = static_cast<std::byte*>(into);
    while (size > 0) {
        const ssize_t got = pread(descriptor_, bytes, size, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return Fail(got < 0 ? errno : EIO);
        bytes += got;
        size -= std::size_t(got);
        offset += std::uint64_t(got);
    }
    return true;
}

void RemoveStaleSpillFiles(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(NamedPrefix)) continue;
        // A name is held only while its maker lives; one whose process is gone is stale.
        const long pid = std::strtol(name.c_str() + NamedPrefix.size(), nullptr, 10);
        if (pid <= 0 || (kill(pid_t(pid), 0) != 0 && errno == ESRCH)) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace positions
