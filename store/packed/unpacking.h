#pragma once
// Opening a compressed game file for the list: its unpacked copy when one was made from
// the file as it is now, else the file unpacked while the scan reads it. A thread of
// its own decodes; each block the scan takes is first written to a new copy, so it is in
// the copy before any game in it is found. When the stream has ended whole the copy is
// put in place at once, and synced and recorded for reuse afterwards, off the opening's
// path.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "store/packed/packed_error.h"
#include "store/packed/stream_decoder.h"
#include "store/packed/unpacked_copy.h"

struct TDecodeJob;

class TUnpacking {
public:
    TUnpacking();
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
    int Percent() const { return percent_; }
    // After a cancel: what was unpacked becomes the copy the games found so far are read
    // from; it is never reused.
    bool KeepPartial();

    const TPackedError& Error() const { return error_; }

    // Waits until the copies of this process are synced and recorded (they are also
    // waited for when it ends).
    static void WaitForCopies();

private:
    std::int64_t Fail(const TPackedError& error);
    bool PutCopyInPlace();
    void StopDecoding();

    TUnpackedPlace place_;
    std::unique_ptr<TUnpackedWriter> writer_;
    std::unique_ptr<TDecodeJob> job_;
    std::thread decoder_;
    TPackedError error_;
    int percent_ = 0;
    bool reusable_ = false;
    bool finished_ = false;
};
