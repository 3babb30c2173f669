#pragma once
// One cache file: a fixed header that ties the payload to the game file it was made from
// (kind, format version, the source's identity, payload size and CRC-32), then the payload.
// Written under a temporary name and renamed over the target once synced, so a kill or a
// full disk leaves the old cache or the new one, never half of one; read through a
// read-only mapping, checked before anything of it is used.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/files/direct_io.h"

#include "store/cache/file_identity.h"

// The CRC-32 of the bytes, going on from crc (0 to start): also for a check of one part
// of a payload that a reader takes without the rest.
std::uint32_t CacheCrc(std::uint32_t crc, const void* bytes, std::size_t size);

class TCacheWriter {
public:
    // The kind is at most 16 bytes.
    TCacheWriter(std::filesystem::path target, std::string_view kind, std::uint32_t version,
                 TFileIdentity source);
    ~TCacheWriter();
    TCacheWriter(const TCacheWriter&) = delete;
    TCacheWriter& operator=(const TCacheWriter&) = delete;

    // For a large cache read in part (the position index), called before any Append: the
    // payload's whole blocks go straight to the disk, which spares the system fresh pages
    // and a copy; the last block and the header go through the page cache. Where the file
    // system refuses, the writer goes on as before.
    void BypassPageCache();
    // False on a write error (a full disk); once false, every later call is false too.
    bool Append(const void* data, std::size_t size);
    // Syncs and renames; false when anything failed, and then nothing is left behind.
    bool Commit();

private:
    bool Flush();
    bool AppendDirect(const std::byte* bytes, std::size_t size);
    bool FlushDirect(bool last);
    void Abandon();

    std::filesystem::path target_, temporary_;
    std::vector<std::byte> header_;
    std::vector<std::byte> buffer_;
    std::uint64_t payloadSize_ = 0;
    // With BypassPageCache: the file's bytes from directAt_ on (the header's place first).
    TAlignedBytes direct_;
    std::uint64_t directAt_ = 0;
    std::size_t directFilled_ = 0;
    std::uint32_t crc_ = 0;
    int descriptor_ = -1;
    bool failed_ = false;
};

enum class TCacheCheck { Full, HeaderOnly };

class TCacheReader {
public:
    // Null when the file is missing, of another kind or version, made from another
    // identity, cut short or longer than its header says, or (Full) with a bad CRC.
    // HeaderOnly skips the CRC for large caches read in part.
    static std::unique_ptr<TCacheReader> Open(const std::filesystem::path& file, std::string_view kind,
                                              std::uint32_t version, const TFileIdentity& expected,
                                              TCacheCheck check);
    ~TCacheReader();
    TCacheReader(const TCacheReader&) = delete;
    TCacheReader& operator=(const TCacheReader&) = delete;

    // Every read of it must still be bounds-checked: the CRC finds damage, not malice.
    std::span<const std::byte> Payload() const { return payload_; }
    bool ChecksumMatches() const;

private:
    TCacheReader() = default;

    void* mapping_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::span<const std::byte> payload_;
    std::uint32_t storedCrc_ = 0;
};
