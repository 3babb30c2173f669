#pragma once
// The unpacked copy of a compressed game file, kept in the user's cache folder so that
// games are read again without unpacking: plain PGN beside a small record that ties it
// to the packed file it came from. A copy is written under a temporary name and renamed
// when whole; its record is written only once the copy is synced, so only a copy that is
// whole on the disk is ever reused. The folder is kept under a total size, oldest copies
// going first.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "store/cache/file_identity.h"
#include "store/packed/packed_error.h"

struct TUnpackedPlace {
    std::filesystem::path copy;    // the plain PGN
    std::filesystem::path record;  // the cache record naming the source and the copy
    bool Empty() const { return copy.empty(); }
};

// The place for the packed file (or "ARCHIVE:ENTRY"); empty when there is no cache folder.
TUnpackedPlace UnpackedPlaceFor(const std::string& packedName);

// Whether the copy there was made complete from the source as it is now.
bool HasCompleteCopy(const TUnpackedPlace& place, const TFileIdentity& source);

// Free bytes for this user where the folder is; -1 when unknown.
std::int64_t FreeBytesIn(const std::filesystem::path& folder);

// The total the copies may take (VELTRANO_UNPACKED_LIMIT in bytes, else 64 GiB).
std::uint64_t UnpackedCacheLimit();

class TUnpackedWriter {
public:
    // Asked for the free space while writing (tests answer it).
    std::function<std::int64_t(const std::filesystem::path& folder)> FreeSpace = FreeBytesIn;
    // Left free on the disk whatever is written.
    std::uint64_t Reserve = std::uint64_t(256) << 20;
    std::uint64_t Limit = UnpackedCacheLimit();

    TUnpackedWriter(TUnpackedPlace place, TFileIdentity source);
    ~TUnpackedWriter();
    TUnpackedWriter(const TUnpackedWriter&) = delete;
    TUnpackedWriter& operator=(const TUnpackedWriter&) = delete;

    // Makes room (removes stale and the oldest copies), checks the disk for what the
    // format declares and opens the temporary file.
    bool Begin(std::optional<std::uint64_t> declared, TPackedError& error);
    const std::filesystem::path& TemporaryName() const { return temporary_; }
    bool Append(const char* data, std::size_t size, TPackedError& error);
    // The whole copy goes into place, not yet synced and without a record: readable at
    // once, not yet reused.
    bool PutInPlace(TPackedError& error);
    // Once in place: syncs the copy, then writes the record that lets it be reused. A
    // kill or a failed sync leaves a copy without a record, which is never reused.
    bool Seal();
    // After a cancel: what was written goes into place for the games found so far, and
    // is never reused.
    bool KeepIncomplete(TPackedError& error);

private:
    bool CheckRoom(std::uint64_t needed, TPackedError& error);
    bool Rename(TPackedError& error);
    void Close();
    void Abandon();

    TUnpackedPlace place_;
    TFileIdentity source_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    std::uint64_t written_ = 0;
    std::uint64_t checkedAt_ = 0;
    std::uint64_t flushedTo_ = 0;
    bool inPlace_ = false;
};

// Removes copies whose record is missing or wrong, temporary files no writer holds, and
// the oldest copies until another of `incoming` bytes fits under the limit. `keep` stays.
void TrimUnpackedCache(const std::filesystem::path& folder, std::uint64_t limit, std::uint64_t incoming,
                       const std::filesystem::path& keep);
