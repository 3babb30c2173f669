#pragma once
// The background appender: one worker thread that collects the texts handed to it per
// file and appends each file's pending text in one write per pass, every 777 ms while
// it runs and every 27 ms once it has been asked to stop, until nothing is left or 8
// such passes have failed; a file another writer holds is tried for as long as every
// writer waits for one. Text it could not write by then is reported, not lost silently.

#include <condition_variable>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/files/write_lock.h"
#include "writer/file_append.h"
#include "writer/thread_control.h"

struct TWriterTiming {
    std::chrono::milliseconds RunningWait{777};
    std::chrono::milliseconds StoppingWait{27};
    int FailingPassesAtEnd = 8;
    // From the stop request, for a file whose lock another writer holds.
    std::chrono::milliseconds HeldWait{WriteLockWaitMilliseconds};
};

// Text the appender gave up on at its end.
struct TDroppedAppend {
    std::string FileName;
    std::uint64_t Bytes = 0;
    std::uint64_t Texts = 0;  // the texts queued, each whole
    std::string Reason;  // the last failure's reason
};

class TWriterThread : public TControlledThread {
public:
    explicit TWriterThread(TThreadController& controller = ThreadController(), TWriterTiming timing = {});
    ~TWriterThread() override;

    // Queues text for the file; fileName must be absolute (see QueueKey).
    // A file once queued with TLinkRule::Refuse is never written through a link.
    void Queue(const std::string& fileName, std::string_view text, TLinkRule links = TLinkRule::Follow);
    // Also wakes the thread, so that its last passes start at once.
    void StopThread() override;

    // One pass over the queue: true when it left nothing unwritten.
    bool FlushPass();
    std::size_t PendingFiles() const;
    std::uint64_t PassCount() const { return passes_; }
    // Text the thread gave up on, reported to the sink when the thread ends.
    std::vector<TDroppedAppend> Unwritten() const;

protected:
    void Execute() override;

private:
    struct TBuffer {
        std::string FileName;
        std::string Text;
        std::uint64_t Texts = 0;
        std::string LastError;
        bool Held = false;  // the last pass found the file held by another writer
        TLinkRule Links = TLinkRule::Follow;
    };

    void Wake();
    void WaitForWake(std::chrono::milliseconds timeout);
    bool RemoveEmptyBuffers();
    bool WaitsForAHeldFile() const;

    const TWriterTiming timing_;
    mutable std::mutex queueLock_;
    std::vector<std::unique_ptr<TBuffer>> queue_;  // in the order files were first queued
    std::unordered_map<std::string, TBuffer*> byName_;
    std::mutex wakeLock_;
    std::condition_variable wakeEvent_;
    bool woken_ = false;
    std::atomic<std::uint64_t> passes_ = 0;
};

// The queue key of a file name: the absolute path, normalised, otherwise exact (names
// that differ only in letter case are different files here).
std::string QueueKey(const std::string& fileName);

// Hands text to the program's writer thread (started on first use) for appending to
// the file. Returns at once; does nothing for an empty name or text.
void AppendToFile(const std::string& fileName, std::string_view text, TLinkRule links = TLinkRule::Follow);

// Stops the program's writer thread, waits until it has written what it could, and
// returns (and forgets) every text it gave up on since the last call.
std::vector<TDroppedAppend> FinishBackgroundWrites();

// The texts given up on so far (by any writer thread), forgotten once taken.
std::vector<TDroppedAppend> TakeDroppedAppends();
