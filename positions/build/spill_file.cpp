#include "positions/build/spill_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace positions {
namespace {

constexpr std::size_t BufferBytes = std::size_t(1) << 20;
constexpr std::string_view NamedPrefix = ".spill-";

std::string Reason(int number) { return SystemErrorText(number); }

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

// number 0: the file's own error.
bool TSpillFile::Fail(int number) {
    if (error_.empty()) error_ = number == 0 ? file_.ErrorText() : Reason(number);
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
    const auto size = std::int64_t(buffer_.size());
    // A short write without an error is the disk refusing the rest.
    if (!file_.WriteAllAt(std::int64_t(written_), buffer_.data(), size))
        return Fail(file_.HasError() ? 0 : ENOSPC);
    written_ += std::uint64_t(size);
    buffer_.clear();
    return true;
}

bool TSpillFile::ReadAt(std::uint64_t offset, void* into, std::size_t size) {
    if (file_.ReadAllAt(std::int64_t(offset), into, std::int64_t(size))) return true;
    return Fail(file_.HasError() ? 0 : EIO);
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
