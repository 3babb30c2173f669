#pragma once
// The work of unpacking one file on a thread of its own: blocks are decoded, written to
// the copy and handed to the reader through a few buffers, so decoding runs ahead of
// the scan by at most those. At the end the copy is put in place, the reader is told,
// and only then is the copy synced and recorded.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "store/packed/packed_error.h"
#include "store/packed/stream_decoder.h"
#include "store/packed/unpacked_copy.h"

struct TUnpackedBlock {
    std::vector<char> bytes;
    std::size_t size = 0, used = 0;
    int percent = 0;  // how far the packed file was read when it was decoded
};

struct TUnpackJob {
    std::unique_ptr<TStreamDecoder> decoder;
    std::unique_ptr<TUnpackedWriter> writer;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<TUnpackedBlock> full;   // decoded and written, in order
    std::vector<TUnpackedBlock> empty;
    bool stop = false;    // the reader wants no more
    bool ended = false;   // the stream ended whole and the copy is in place
    bool failed = false;  // error tells why; the blocks before it are still read
    TPackedError error;
    std::atomic<bool> over = false;  // the thread has nothing more to do

    TUnpackJob(std::unique_ptr<TStreamDecoder> decoder, std::unique_ptr<TUnpackedWriter> writer);
};

// The unpacking thread's work, to the end of the stream or until stopped.
void RunUnpackJob(const std::shared_ptr<TUnpackJob>& job);

// Keeps a finished stream's thread, which syncs and records its copy, running after its
// reader is gone; the process waits for it before it ends.
void KeepSealing(std::thread thread, std::shared_ptr<const TUnpackJob> job);
void WaitForSealing();
