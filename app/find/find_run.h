#pragma once
// One header search over the index on a worker thread: it walks the entries in steps,
// hands over what it found after each step and stops early when asked. A game matches
// when it meets every criterion of one of the alternatives (the quick search asks the
// same text of players, event and site).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "store/find/header_index.h"

class TFindRun {
public:
    // The criteria must have passed FindCriteriaError.
    TFindRun(std::shared_ptr<const THeaderIndex> index, std::vector<TFindCriteria> alternatives);
    ~TFindRun();  // stops and joins
    TFindRun(const TFindRun&) = delete;
    TFindRun& operator=(const TFindRun&) = delete;

    // The entries found since the last call, ascending.
    std::vector<std::int64_t> TakeFound();
    int Percent() const { return percent_; }
    bool Done() const { return done_; }
    // Asks the worker to stop after its current step and waits for it; false when it had
    // already walked every entry.
    bool Stop();
    bool Stopped() const { return stopped_; }

private:
    void Walk();

    std::shared_ptr<const THeaderIndex> index_;
    std::vector<TFindCriteria> alternatives_;
    std::mutex mutex_;
    std::vector<std::int64_t> found_;
    std::atomic<int> percent_ = 0;
    std::atomic<bool> stop_ = false, done_ = false, complete_ = false;
    bool stopped_ = false;
    std::thread worker_;
};
