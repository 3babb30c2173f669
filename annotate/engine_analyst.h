#pragma once
// An engine asked about one position after another, each until a depth or for a time:
// what the annotator of a whole game needs. Built on the analysis dialogue, so an engine
// that crashes, hangs or floods is given up just as in the panel.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/analyse_thread_wb.h"
#include "engine/engine_line.h"

struct TAnalystLimits {
    int Depth = 0;                                 // 0: analyse for Time
    std::chrono::milliseconds Time{1000};          // per position when no depth is set
    std::chrono::milliseconds DepthCap{120000};    // the longest wait for a depth
    std::chrono::milliseconds FirstLineWait{10000};  // an engine silent that long has given up
    int Lines = 1;
};

class TEngineAnalyst {
public:
    // start names the engine (ExePath, Protocol, TempFolder, Options); its texts and
    // lines are the analyst's own.
    TEngineAnalyst(TEngineStart start, TAnalystLimits limits);
    ~TEngineAnalyst();  // ends the engine
    TEngineAnalyst(const TEngineAnalyst&) = delete;
    TEngineAnalyst& operator=(const TEngineAnalyst&) = delete;

    // The lines the engine gave for position, best first; empty when it gave none
    // (cancelled, or the engine did not start or was given up).
    std::vector<TEngineLine> Analyse(const TEnginePosition& position);
    // From any thread: the analysis running returns at once, and so does every later one.
    void Cancel();
    bool Cancelled() const { return cancelled_.load(); }
    // Why the engine was given up; None while it works (or before it started).
    TEngineFault Fault() const;
    // False when the engine could not be started at all.
    bool Started() const { return !startFailed_; }
    // True once the engine gave no line for a position: it is asked nothing more.
    bool FellSilent() const { return silent_; }

private:
    bool reached(std::chrono::steady_clock::time_point deadline, std::chrono::steady_clock::time_point silence) const;

    TEngineStart start_;
    TAnalystLimits limits_;
    std::unique_ptr<TAnalyseThreadWB> engine_;
    bool startFailed_ = false;
    bool silent_ = false;
    std::uint64_t serial_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    TEngineLines lines_;
    bool ended_ = false;  // the dialogue gave up on the engine
    std::atomic<bool> cancelled_{false};
};
