/*
 * Writes the unpacked copy of a packed file and decides whether an earlier copy may be reused. A
 * writer trims the folder, opens a locked temporary file beside the copy, appends blocks while
 * watching the size bound and the free space, then renames the file into place; only after fsync
 * does it write a cache record, keyed by the source's identity, that holds the copy's own file
 * identity. HasCompleteCopy compares that recorded identity with the copy on disk now, so a copy
 * replaced or never sealed is not reused. Trimming removes temporaries no writer locks and the
 * oldest copies together with their records.
 */
#include "store/packed/unpacked_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "store/cache/cache_file.h"
#include "store/cache/cache_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kind = "unpacked";
constexpr std::uint32_t recordVersion = 1;
constexpr std::string_view copyEnding = ".pgn";
constexpr std::string_view temporaryMark = ".tmp-";
// How often the free space is asked while writing.
constexpr std::uint64_t checkEvery = std::uint64_t(16) << 20;
// How much is written before the disk is asked to start on it, so that the sync at the
// end has little left to wait for.
constexpr std::uint64_t flushEvery = std::uint64_t(8) << 20;

// Rounds up to whole MiB: 1 byte shows as "1 MiB", and 3 MiB plus one byte as "4 MiB".
std::string MiB(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB"; }

// Loops because write may take fewer bytes than asked; EINTR is retried, and a return of 0 or any
// other failure gives false.
bool WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::write(descriptor, data, size);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        data += count;
        size -= std::size_t(count);
    }
    return true;
}

// The record is opened with the source's identity and a full check; its payload must be exactly
// one TFileIdentity, that of the copy.
std::optional<TFileIdentity> RecordedCopy(const TUnpackedPlace& place, const TFileIdentity& source) {
    const auto record = TCacheReader::Open(place.record, kind, recordVersion, source, TCacheCheck::Full);
    if (!record || record->Payload().size() != sizeof(TFileIdentity)) return std::nullopt;
    TFileIdentity copy;
    std::memcpy(&copy, record->Payload().data(), sizeof copy);
    return copy;
}

// A temporary file whose writer is gone: nobody holds its lock.
bool IsAbandonedTemporary(const fs::path& file) {
    // Read-only is enough for flock; a file that cannot be opened counts as not abandoned and is
    // left.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    // Non-blocking, so it fails at once while a writer's Begin still holds LOCK_EX; the lock taken
    // here is dropped by close.
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

struct TCopyFile {
    fs::path path;
    std::uint64_t size = 0;
    // The last write time, by which the oldest copies are removed first.
    fs::file_time_type made;
};

}  // namespace

TUnpackedPlace UnpackedPlaceFor(const std::string& packedName) {
    const fs::path record = CachePathFor(packedName, kind);
    // Without a cache folder the place is empty, which Begin and HasCompleteCopy both treat as
    // having no copy.
    if (record.empty()) return {};
    // The copy is the record's path plus ".pgn", which lets the trim find a copy's record by
    // stripping that ending.
    return {fs::path(record.string() + std::string(copyEnding)), record};
}

bool HasCompleteCopy(const TUnpackedPlace& place, const TFileIdentity& source) {
    if (place.Empty()) return false;
    const auto recorded = RecordedCopy(place, source);
    // The identity is taken from the copy as it is now, so a copy rewritten or replaced after its
    // record was written no longer matches.
    return recorded && recorded == IdentityOf(place.copy.string());
}

std::int64_t FreeBytesIn(const fs::path& folder) {
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0) return -1;
    // f_bavail counts the blocks free to an unprivileged user, in units of f_frsize: 1000 blocks
    // of 4096 bytes give 4096000 bytes.
    return std::int64_t(status.f_bavail) * std::int64_t(status.f_frsize);
}

std::uint64_t UnpackedCacheLimit() {
    const char* limit = std::getenv("VELTRANO_UNPACKED_LIMIT");
    if (limit && *limit) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(limit, &end, 10);
        // Only a whole, positive decimal number is taken; "12G", "0" or an empty value fall back
        // to 64 GiB.
        if (end && *end == '\0' && value > 0) return value;
    }
    return std::uint64_t(64) << 30;
}

TUnpackedWriter::TUnpackedWriter(TUnpackedPlace place, TFileIdentity source)
    : place_(std::move(place)), source_(source) {}

// A writer destroyed before its rename removes its temporary file; after the rename it only closes
// the descriptor.
TUnpackedWriter::~TUnpackedWriter() { Abandon(); }

void TUnpackedWriter::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

void TUnpackedWriter::Abandon() {
    if (descriptor_ < 0) return;
    Close();
    std::error_code error;
    // After the rename the temporary name no longer exists and the copy must stay, so nothing is
    // removed.
    if (!inPlace_) fs::remove(temporary_, error);
}

bool TUnpackedWriter::Begin(std::optional<std::uint64_t> declared, TPackedError& error) {
    if (place_.Empty()) {
        error = {TPackedFault::NoCacheFolder, {}};
        return false;
    }
    const fs::path folder = place_.copy.parent_path();
    // A declared size over the bound fails before anything is removed or created.
    if (declared && *declared > Limit) {
        error = {TPackedFault::TooLarge, "it unpacks to " + MiB(*declared) + ", more than the cache's bound of " + MiB(Limit)};
        return false;
    }
    // This copy's own path is neither removed nor counted, because the rename will replace it.
    TrimUnpackedCache(folder, Limit, declared.value_or(0), place_.copy);
    // With no declared size only the reserve is checked here; Append checks again as the file
    // grows.
    if (!CheckRoom(declared.value_or(0), error)) return false;
    std::string pattern = place_.copy.string() + std::string(temporaryMark) + "XXXXXX";
    // mkostemp fills in the XXXXXX inside pattern itself, so pattern then holds the real temporary
    // name.
    descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        error = {TPackedFault::WriteFailed, std::strerror(errno)};
        return false;
    }
    temporary_ = pattern;
    // Held while writing, so that a cleaning run tells this file from one a killed run left.
    ::flock(descriptor_, LOCK_EX);
    // The blocks reserved at once cost the file system less than growing the file by each write.
    if (declared && *declared > 0) ::fallocate(descriptor_, FALLOC_FL_KEEP_SIZE, 0, off_t(*declared));
    return true;
}

bool TUnpackedWriter::CheckRoom(std::uint64_t needed, TPackedError& error) {
    const std::int64_t free = FreeSpace(place_.copy.parent_path());
    // An unknown free space (-1) lets writing go on; with the 256 MiB reserve, 100 MiB needed and
    // 300 MiB free fails, reporting 356 MiB needed.
    if (free < 0 || std::uint64_t(free) >= needed + Reserve) return true;
    error = {TPackedFault::NoRoom, "needs " + MiB(needed + Reserve) + ", " + MiB(std::uint64_t(free)) + " free"};
    return false;
}

bool TUnpackedWriter::Append(const char* data, std::size_t size, TPackedError& error) {
    if (descriptor_ < 0) return false;
    // The bound is checked before each write, so the file never goes past Limit; a refusal removes
    // the temporary.
    if (written_ + size > Limit) {
        error = {TPackedFault::TooLarge, "it unpacks to more than the cache's bound of " + MiB(Limit)};
        Abandon();
        return false;
    }
    // Checks once per 16 MiB, each time for room for another 16 MiB plus the reserve; checkedAt_
    // becomes the size before this append, so the next check comes about 16 MiB later.
    if (written_ + size >= checkedAt_ + checkEvery) {
        checkedAt_ = written_;
        if (!CheckRoom(checkEvery, error)) {
            Abandon();
            return false;
        }
    }
    if (!WriteAll(descriptor_, data, size)) {
        // errno is read right after the failed write: ENOSPC becomes NoRoom, anything else
        // WriteFailed.
        error = {errno == ENOSPC ? TPackedFault::NoRoom : TPackedFault::WriteFailed, std::strerror(errno)};
        Abandon();
        return false;
    }
    written_ += size;
    if (written_ - flushedTo_ >= flushEvery) {
        ::sync_file_range(descriptor_, off_t(flushedTo_), off_t(written_ - flushedTo_), SYNC_FILE_RANGE_WRITE);
        flushedTo_ = written_;
    }
    return true;
}

// Blocks reserved for a declared size the stream did not reach go, then the file takes
// the copy's name. A record left from an older copy names another file, so it is never
// taken for this one; it is removed all the same.
bool TUnpackedWriter::Rename(TPackedError& error) {
    if (descriptor_ < 0) return false;
    std::error_code fsError;
    // The comma expression runs the rename and then tests fsError, so a failed truncate or a
    // failed rename both end here; the message comes from the call that failed.
    if (::ftruncate(descriptor_, off_t(written_)) != 0 || (fs::rename(temporary_, place_.copy, fsError), fsError)) {
        error = {TPackedFault::WriteFailed, fsError ? fsError.message() : std::strerror(errno)};
        Abandon();
        return false;
    }
    inPlace_ = true;
    fs::remove(place_.record, fsError);
    return true;
}

bool TUnpackedWriter::PutInPlace(TPackedError& error) { return Rename(error); }

bool TUnpackedWriter::Seal() {
    // Needs the descriptor PutInPlace left open; past this check it is closed whether or not
    // sealing succeeds.
    if (descriptor_ < 0 || !inPlace_) return false;
    // The identity of the file synced, even if another opening has put its own copy in
    // place meanwhile: a record never vouches for a file that was not synced.
    const bool synced = ::fsync(descriptor_) == 0;
    const std::optional<TFileIdentity> copy = IdentityOfOpen(descriptor_);
    Close();
    if (!synced || !copy) return false;
    TCacheWriter record(place_.record, kind, recordVersion, source_);
    // If writing the record fails, the copy stays in place without one and so is never reused.
    return record.Append(&*copy, sizeof *copy) && record.Commit();
}

bool TUnpackedWriter::KeepIncomplete(TPackedError& error) {
    // The same rename as PutInPlace, but the descriptor is closed here, so Seal refuses this copy
    // and no record is ever written for it.
    if (!Rename(error)) return false;
    Close();
    return true;
}

void TrimUnpackedCache(const fs::path& folder, std::uint64_t limit, std::uint64_t incoming, const fs::path& keep) {
    std::error_code error;
    std::vector<TCopyFile> copies;
    std::uint64_t total = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        // Temporaries are recognised by the mark anywhere in the name and never count toward the
        // total.
        if (name.find(temporaryMark) != std::string::npos) {
            if (IsAbandonedTemporary(path)) fs::remove(path, error);
            continue;
        }
        // Only names ending in ".pgn" are counted; records and other files are left alone.
        if (path == keep || !name.ends_with(copyEnding)) continue;
        const std::uint64_t size = entry.file_size(error);
        if (error) continue;
        copies.push_back({path, size, entry.last_write_time(error)});
        total += size;
    }
    std::sort(copies.begin(), copies.end(), [](const TCopyFile& a, const TCopyFile& b) { return a.made < b.made; });
    for (const TCopyFile& copy : copies) {
        // Removes oldest first until the total plus the incoming size fits: with limit 10, total
        // 12 and incoming 3, copies go until the total is 7 or less.
        if (total + incoming <= limit) break;
        fs::remove(copy.path, error);
        // Also removes the copy's record, whose path is the copy's without ".pgn".
        fs::remove(fs::path(copy.path.string().substr(0, copy.path.string().size() - copyEnding.size())), error);
        total -= copy.size;
    }
}
