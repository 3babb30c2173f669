#pragma once
// What the benchmarks that drive the main window share: the longest gap between two ticks
// of a 5 ms timer on the window's event loop, which is what the player feels as the
// window's responsiveness while work runs, and a wait for the window's worker.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"

class TEventLoopGap {
public:
    TEventLoopGap() {
        ticks_.setInterval(5);
        QObject::connect(&ticks_, &QTimer::timeout, [this] { Tick(); });
    }
    void Start() {
        clock_.start();
        last_ = longest_ = 0;
        ticks_.start();
    }
    // The milliseconds since Start.
    double Stop() {
        Tick();
        ticks_.stop();
        return double(clock_.nsecsElapsed()) / 1e6;
    }
    double LongestMs() const { return double(longest_) / 1e6; }

private:
    void Tick() {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer ticks_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
};

// Runs the event loop itself until the worker is idle: a polling wait would sleep between
// its polls and keep the worker waiting for its progress answers.
inline void WaitIdle(TMainForm& window) {
    if (!window.GameFiles().Busy()) return;
    QEventLoop loop;
    QObject::connect(&window.GameFiles(), &TGameFileOpener::Idle, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the window at 1280 x 800 and runs its event loop until ready holds (ten minutes at
// most); false, said on stderr, when it never does.
inline bool ShowUntilReady(TMainForm& window, const std::function<bool()>& ready) {
    window.resize(1280, 800);
    window.show();
    if (QTest::qWaitFor(ready, 600000)) return true;
    std::fprintf(stderr, "the file did not open\n");
    return false;
}
