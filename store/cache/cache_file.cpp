#include "store/cache/cache_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr char Magic[8] = {'V', 'L', 'T', 'C', 'A', 'C', 'H', 'E'};
constexpr std::size_t KindBytes = 16;
// 64-aligned, so a payload of 8-byte records is aligned in the mapping.
constexpr std::size_t HeaderBytes = 128;
constexpr std::size_t BufferBytes = 1 << 20;

// The header's fields, in file order (host byte order: a cache never leaves its machine).
struct THeaderFields {
    char magic[8];
    char kind[KindBytes];
    std::uint32_t version;
    std::uint32_t crc;
    std::uint64_t payloadSize;
    std::uint64_t device, inode, size;
    std::int64_t changeSeconds, changeNanoseconds;
};
static_assert(sizeof(THeaderFields) <= HeaderBytes);

THeaderFields FieldsFor(std::string_view kind, std::uint32_t version, const TFileIdentity& source)
{
    THeaderFields fields {};
    std::memcpy(fields.magic, Magic, sizeof Magic);
    std::memcpy(fields.kind, kind.data(), std::min(kind.size(), KindBytes));
    fields.version = version;
    fields.device = source.device;
    fields.inode = source.inode;
    fields.size = source.size;
    fields.changeSeconds = source.changeSeconds;
    fields.changeNanoseconds = source.changeNanoseconds;
    return fields;
}

bool WriteAll(int descriptor, const std::byte* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = pwrite(descriptor, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
        offset += written;
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// Temporary files of writers that were killed: "<name>.part-<pid>-<n>" that no writer holds
// locked (a lock dies with its process, whatever became of the number).
void RemoveLeftovers(const std::filesystem::path& target)
{
    const std::string prefix = target.filename().string() + ".part-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0)
            continue;
        const int descriptor = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            std::filesystem::remove(entry.path(), error);
        close(descriptor);
    }
}

} // namespace

std::uint32_t CacheCrc(std::uint32_t crc, const void* bytes, std::size_t size)
{
    const auto* data = static_cast<const Bytef*>(bytes);
    // zlib takes at most 4 GiB a call.
    while (size > 0) {
        const std::size_t piece = std::min<std::size_t>(size, 1u << 30);
        crc = std::uint32_t(crc32(crc, data, uInt(piece)));
        data += piece;
        size -= piece;
    }
    return crc;
}

TCacheWriter::TCacheWriter(std::filesystem::path target, std::string_view kind, std::uint32_t version,
                           TFileIdentity source)
    : target_(std::move(target)), header_(HeaderBytes)
{
    const THeaderFields fields = FieldsFor(kind, version, source);
    std::memcpy(header_.data(), &fields, sizeof fields);
    crc_ = std::uint32_t(crc32(0, nullptr, 0));
    if (target_.empty() || kind.size() > KindBytes) {
        failed_ = true;
        return;
    }
    RemoveLeftovers(target_);
    temporary_ = target_;
    // Two writers of one target in one process must not share a temporary file either.
    static std::atomic<unsigned> writers {0};
    temporary_ += ".part-" + std::to_string(getpid()) + "-" + std::to_string(writers++);
    descriptor_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    failed_ = descriptor_ < 0 || flock(descriptor_, LOCK_EX | LOCK_NB) != 0
              || !WriteAll(descriptor_, header_.data(), header_.size(), 0);
    buffer_.reserve(BufferBytes);
}

TCacheWriter::~TCacheWriter()
{
    Abandon();
}

void TCacheWriter::BypassPageCache()
{
    if (failed_ || payloadSize_ > 0 || direct_ || !SetDirectTransfers(descriptor_, true))
        return;
    direct_ = AllocateAligned(BufferBytes);
    std::memcpy(direct_.get(), header_.data(), HeaderBytes);
    directFilled_ = HeaderBytes;
}

bool TCacheWriter::Append(const void* data, std::size_t size)
{
    if (failed_)
        return false;
    const auto* bytes = static_cast<const std::byte*>(data);
    crc_ = CacheCrc(crc_, bytes, size);
    if (direct_)
        return AppendDirect(bytes, size);
    if (buffer_.size() + size > BufferBytes && !Flush())
        return false;
    if (size >= BufferBytes) {
        failed_ = !WriteAll(descriptor_, bytes, size, off_t(HeaderBytes + payloadSize_));
        payloadSize_ += size;
        return !failed_;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return true;
}

bool TCacheWriter::AppendDirect(const std::byte* bytes, std::size_t size)
{
    payloadSize_ += size;
    while (size > 0 && !failed_) {
        const std::size_t piece = std::min(size, BufferBytes - directFilled_);
        std::memcpy(direct_.get() + directFilled_, bytes, piece);
        directFilled_ += piece;
        bytes += piece;
        size -= piece;
        if (directFilled_ == BufferBytes)
            FlushDirect(false);
    }
    return !failed_;
}

// A full buffer goes straight to the disk; the last, partial one through the page cache.
// A file system that took the flag but refuses a transfer gets it through the cache too.
bool TCacheWriter::FlushDirect(bool last)
{
    if (!last) {
        const ssize_t put = pwrite(descriptor_, direct_.get(), directFilled_, off_t(directAt_));
        // A short write without an error, or any error but a refused transfer, is a full disk.
        if (put != ssize_t(directFilled_) && (put >= 0 || errno != EINVAL))
            failed_ = true;
        else if (put != ssize_t(directFilled_))
            last = true;
    }
    if (last)
        failed_ = !SetDirectTransfers(descriptor_, false)
                  || !WriteAll(descriptor_, direct_.get(), directFilled_, off_t(directAt_));
    directAt_ += directFilled_;
    directFilled_ = 0;
    return !failed_;
}

// The buffer holds the payload's bytes after the payloadSize_ already written.
bool TCacheWriter::Flush()
{
    failed_ = failed_ || !WriteAll(descriptor_, buffer_.data(), buffer_.size(), off_t(HeaderBytes + payloadSize_));
    payloadSize_ += buffer_.size();
    buffer_.clear();
    return !failed_;
}

bool TCacheWriter::Commit()
{
    if (!failed_ && direct_)
        FlushDirect(true);
    else if (!failed_)
        Flush();
    if (!failed_) {
        THeaderFields fields;
        std::memcpy(&fields, header_.data(), sizeof fields);
        fields.crc = crc_;
        fields.payloadSize = payloadSize_;
        std::memcpy(header_.data(), &fields, sizeof fields);
        failed_ = !WriteAll(descriptor_, header_.data(), header_.size(), 0) || fsync(descriptor_) != 0;
    }
    if (!failed_) {
        failed_ = close(descriptor_) != 0;
        descriptor_ = -1;
    }
    if (!failed_) {
        failed_ = std::rename(temporary_.c_str(), target_.c_str()) != 0;
        if (!failed_) {
            temporary_.clear();
            SyncFolder(target_.parent_path());
        }
    }
    const bool committed = !failed_;
    Abandon();
    return committed;
}

void TCacheWriter::Abandon()
{
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
    failed_ = true;
}

std::unique_ptr<TCacheReader> TCacheReader::Open(const std::filesystem::path& file, std::string_view kind,
                                                 std::uint32_t version, const TFileIdentity& expected,
                                                 TCacheCheck check)
{
    if (kind.size() > KindBytes)
        return nullptr;
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat info {};
    const bool sized = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)
                       && std::uint64_t(info.st_size) >= HeaderBytes;
    void* mapping = sized ? mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0)
                          : MAP_FAILED;
    close(descriptor);
    if (mapping == MAP_FAILED)
        return nullptr;

    std::unique_ptr<TCacheReader> reader(new TCacheReader);
    reader->mapping_ = mapping;
    reader->mappedSize_ = std::size_t(info.st_size);
    THeaderFields stored;
    std::memcpy(&stored, mapping, sizeof stored);
    THeaderFields wanted = FieldsFor(kind, version, expected);
    wanted.crc = stored.crc;
    wanted.payloadSize = reader->mappedSize_ - HeaderBytes;
    if (std::memcmp(&stored, &wanted, sizeof stored) != 0)
        return nullptr;
    reader->payload_ = {static_cast<const std::byte*>(mapping) + HeaderBytes, wanted.payloadSize};
    reader->storedCrc_ = stored.crc;
    if (check == TCacheCheck::Full && !reader->ChecksumMatches())
        return nullptr;
    return reader;
}

TCacheReader::~TCacheReader()
{
    if (mapping_)
        munmap(mapping_, mappedSize_);
}

bool TCacheReader::ChecksumMatches() const
{
    return CacheCrc(0, payload_.data(), payload_.size()) == storedCrc_;
}
