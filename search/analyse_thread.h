#pragma once
// TAnalyseThread: runs the built-in engine on its own thread, searching the host's
// current position at depth 20 and starting again whenever the host says the position
// changed meanwhile.

#include <atomic>
#include <functional>
#include <thread>

#include "rules/types.h"
#include "search/minimax.h"

namespace search {

struct TAnalyseHost {
    std::function<void(TSchachbrett& board, TZug& zug)> ReadPosition;  // the board's position and record
    std::function<void()> SearchDone;  // moves on the board may be entered again
    std::function<void()> Finished;    // the thread is about to end
};

class TAnalyseThread {
public:
    static constexpr int AnalysisDepth = 20;

    // Sets the engine's NoPumping flag and starts at once.
    TAnalyseThread(TMiniMax& engine, TAnalyseHost host);
    ~TAnalyseThread();  // Stop, then wait
    TAnalyseThread(const TAnalyseThread&) = delete;
    TAnalyseThread& operator=(const TAnalyseThread&) = delete;

    // The position changed: the running search stops and the thread searches again.
    void PositionChanged();
    // Ends the analysis and waits for the thread.
    void Stop();
    bool Running() const { return running_; }

private:
    void run();

    TMiniMax& engine_;
    TAnalyseHost host_;
    std::atomic<bool> positionUnchanged_{true};
    std::atomic<bool> quit_{false};
    std::atomic<bool> running_{true};
    std::thread thread_;
};

}  // namespace search
