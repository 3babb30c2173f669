#pragma once
// What the engine commands share: the end requests that stop an engine cleanly, the
// letters of a language, the engine used when none is named.

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/analysis_text.h"

namespace cli {

// Ctrl-C, a hang-up or a request to end: the engine, and all it started, end as at the
// normal end. Blocked before the engine thread starts (it inherits the block), these
// signals are taken only by WaitUntil.
class TEndRequests {
public:
    TEndRequests() {
        sigemptyset(&signals_);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    }
    ~TEndRequests() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TEndRequests(const TEndRequests&) = delete;
    TEndRequests& operator=(const TEndRequests&) = delete;

    // Waits until reached() or deadline; false when a request to end came first.
    bool WaitUntil(const std::function<bool()>& reached, std::chrono::steady_clock::time_point deadline) {
        while (!reached() && std::chrono::steady_clock::now() < deadline) {
            timespec slice{0, 50'000'000};
            if (const int signal = sigtimedwait(&signals_, nullptr, &slice); signal > 0) {
                caught_ = signal;
                return false;
            }
        }
        return true;
    }
    int Caught() const { return caught_; }

private:
    sigset_t signals_, previous_;
    int caught_ = 0;
};

// "en", "es" or "it"; Spanish and Italian write the pieces with the same letters
// (R D T A C). Throws a UsageError for any other.
TLineLetters LettersOfLanguage(const std::string& language);

// The first engine installed; throws a one-line error when there is none.
std::filesystem::path DefaultEngine();

}  // namespace cli
