#include "search/analyse_thread.h"

#include <chrono>

namespace search {

TAnalyseThread::TAnalyseThread(TMiniMax& engine, TAnalyseHost host) : engine_(engine), host_(std::move(host)) {
    engine_.NoPumping = true;
    thread_ = std::thread([this] { run(); });
}

TAnalyseThread::~TAnalyseThread() { Stop(); }

void TAnalyseThread::run() {
    do {
        positionUnchanged_ = true;
        TSchachbrett board{};
        TZug zug{};
        try {
            if (host_.ReadPosition) host_.ReadPosition(board, zug);
            if (!quit_) engine_.Search(board, zug, AnalysisDepth);
        } catch (...) {
            // an error ends this round only; the board must not stay locked
        }
        if (host_.SearchDone) host_.SearchDone();
    } while (!positionUnchanged_ && !quit_);
    running_ = false;
    if (host_.Finished) host_.Finished();
}

void TAnalyseThread::PositionChanged() {
    positionUnchanged_ = false;
    engine_.Stop();
}

void TAnalyseThread::Stop() {
    quit_ = true;
    // A stop that lands just before the search starts is lost, so repeat it until the
    // thread has ended.
    while (running_) {
        engine_.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (thread_.joinable()) thread_.join();
}

}  // namespace search
