#pragma once
// Decoding one file on a thread of its own: blocks are decoded into a few buffers and
// handed to the reader in order, so decoding runs ahead of the reader by at most those,
// and the reader's work on a block (writing it to the copy, scanning it) overlaps the
// decoding of the next ones.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "store/packed/packed_error.h"
#include "store/packed/stream_decoder.h"

struct TUnpackedBlock {
    std::vector<char> bytes;
    std::size_t size = 0, used = 0;
    int percent = 0;  // how far the packed file was read when it was decoded
};

struct TDecodeJob {
    std::unique_ptr<TStreamDecoder> decoder;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<TUnpackedBlock> full;  // decoded, in order
    std::vector<TUnpackedBlock> empty;
    bool stop = false;    // the reader wants no more
    bool ended = false;   // the stream ended whole
    bool failed = false;  // error tells why; the blocks before it are still read
    TPackedError error;

    explicit TDecodeJob(std::unique_ptr<TStreamDecoder> decoder);
};

// The decoding thread's work, to the end of the stream or until stopped.
void RunDecodeJob(TDecodeJob& job);

// Runs work (syncing and recording a copy) on a thread that outlives the caller; the
// process waits for it before it ends.
void RunUntilDone(std::function<void()> work);
void WaitForWorkDone();
