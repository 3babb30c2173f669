#pragma once
// Opening a compressed game file for the list: its unpacked copy when one was made from
// the file as it is now, else the file unpacked block by block while the scan reads the
// blocks, each written to a new copy that is put in place when the stream has ended
// whole.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "store/packed/packed_error.h"
#include "store/packed/stream_decoder.h"
#include "store/packed/unpacked_copy.h"

class TUnpacking {
public:
    TUnpacking() = default;
    ~TUnpacking();
    TUnpacking(const TUnpacking&) = delete;
    TUnpacking& operator=(const TUnpacking&) = delete;

    // Opens the packed file (a zip archive's entry as "ARCHIVE:NAME"); false with Error().
    // With a complete copy there, nothing is unpacked: Reusable().
    bool Open(const std::string& packedName, const TUnpackLimits& limits = {});
    bool Reusable() const { return reusable_; }
    const std::filesystem::path& CopyName() const { return place_.copy; }
    // The copy being written, which holds every block read so far.
    std::filesystem::path TemporaryName() const;
    // The next unpacked block, already written to the copy; 0 at the end, once the copy
    // is in place; -1 on an error, with nothing left behind.
    std::int64_t Read(char* out, std::size_t size);
    int Percent() const;
    // After a cancel: what was unpacked becomes the copy the games found so far are read
    // from; it is never reused.
    bool KeepPartial();

    const TPackedError& Error() const { return error_; }

private:
    std::int64_t Fail(const TPackedError& error);

    TUnpackedPlace place_;
    std::unique_ptr<TStreamDecoder> decoder_;
    std::unique_ptr<TUnpackedWriter> writer_;
    TPackedError error_;
    bool reusable_ = false;
    bool finished_ = false;
};
