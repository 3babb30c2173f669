#include "positions/build/spill_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace positions {
namespace {

constexpr std::size_t BlockBytes = DirectBlockBytes;
constexpr std::size_t BufferBytes = std::size_t(1) << 20;
// A read of a merge's run buffer (256 KiB) from any offset in one call.
constexpr std::size_t ReadBlockBytes = (std::size_t(1) << 18) + BlockBytes;
constexpr std::string_view NamedPrefix = ".spill-";

std::string Reason(int number) { return SystemErrorText(number); }

std::uint64_t BlockFloor(std::uint64_t bytes) { return bytes / BlockBytes * BlockBytes; }
std::uint64_t BlockCeil(std::uint64_t bytes) { return BlockFloor(bytes + BlockBytes - 1); }

// The named fallback for file systems without O_TMPFILE: "<folder>/.spill-<pid>-XXXXXX".
int OpenNamed(const std::filesystem::path& folder) {
    std::string name = (folder / (std::string(NamedPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0) unlink(name.c_str());
    return descriptor;
}

}  // namespace

TSpillFile::TSpillFile(int descriptor) : buffer_(AllocateAligned(BufferBytes)) {
    file_.Adopt(descriptor);
    // File systems without direct transfers (tmpfs) refuse them; the file stays cached.
    direct_ = SetDirectTransfers(descriptor, true);
}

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

// A file system that took the flag but refuses a transfer (another block size, say).
void TSpillFile::StopDirect() {
    SetDirectTransfers(file_.Descriptor(), false);
    direct_ = false;
    file_.RecordError(0);
}

bool TSpillFile::Append(const void* data, std::size_t size) {
    if (!error_.empty()) return false;
    const auto* bytes = static_cast<const std::byte*>(data);
    while (size > 0) {
        const std::size_t piece = std::min(size, BufferBytes - buffered_);
        std::memcpy(buffer_.get() + buffered_, bytes, piece);
        buffered_ += piece;
        bytes += piece;
        size -= piece;
        if (buffered_ == BufferBytes && !Flush()) return false;
    }
    return true;
}

// Writes the buffer at bufferStart_, a direct write padded to whole blocks.
bool TSpillFile::WriteBuffer() {
    if (direct_) {
        const std::size_t padded = std::size_t(BlockCeil(buffered_));
        std::memset(buffer_.get() + buffered_, 0, padded - buffered_);
        const std::int64_t put = file_.WriteAt(std::int64_t(bufferStart_), buffer_.get(), std::int64_t(padded));
        if (put == std::int64_t(padded)) return true;
        if (put >= 0 || errno != EINVAL) return Fail(file_.HasError() ? 0 : ENOSPC);
        StopDirect();
    }
    // A short write without an error is the disk refusing the rest.
    if (!file_.WriteAllAt(std::int64_t(bufferStart_), buffer_.get(), std::int64_t(buffered_)))
        return Fail(file_.HasError() ? 0 : ENOSPC);
    return true;
}

bool TSpillFile::Flush() {
    if (!error_.empty()) return false;
    if (buffered_ == 0) return true;
    if (!WriteBuffer()) return false;
    // A partial block is written again, whole, by the next flush.
    const std::size_t kept = direct_ ? buffered_ % BlockBytes : 0;
    std::memmove(buffer_.get(), buffer_.get() + buffered_ - kept, kept);
    bufferStart_ += buffered_ - kept;
    buffered_ = kept;
    return true;
}

bool TSpillFile::ReadAt(std::uint64_t offset, void* into, std::size_t size) {
    if (direct_ && ReadDirect(offset, static_cast<std::byte*>(into), size)) return true;
    if (!error_.empty()) return false;
    if (file_.ReadAllAt(std::int64_t(offset), into, std::int64_t(size))) return true;
    return Fail(file_.HasError() ? 0 : EIO);
}

// Whole blocks read into an aligned buffer and the bytes asked for copied out. False with
// direct transfers stopped when the system refuses them, to be read through the cache.
bool TSpillFile::ReadDirect(std::uint64_t offset, std::byte* into, std::size_t size) {
    if (!readBlocks_) readBlocks_ = AllocateAligned(ReadBlockBytes);
    while (size > 0) {
        const std::uint64_t first = BlockFloor(offset);
        const std::size_t skip = std::size_t(offset - first);
        const auto span = std::size_t(std::min<std::uint64_t>(ReadBlockBytes, BlockCeil(skip + size)));
        const std::int64_t got = file_.ReadAt(std::int64_t(first), readBlocks_.get(), std::int64_t(span));
        const std::size_t piece = std::min(size, span - skip);
        if (got < 0 && errno == EINVAL) {
            StopDirect();
            return false;
        }
        if (got < std::int64_t(skip + piece)) return Fail(got < 0 ? 0 : EIO);
        std::memcpy(into, readBlocks_.get() + skip, piece);
        into += piece;
        offset += piece;
        size -= piece;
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
