// The main window sorting a large file on its worker thread: the sort's wall time beside
// the longest gap between two ticks of a 5 ms timer on the window's event loop, which is
// what the player feels as the window's responsiveness during the sort.
// usage: bench_sort_latency FILE.pgn   (runs on the offscreen platform unless told otherwise)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "store/gui/rejilla.h"

namespace {

// Runs the event loop itself until the worker is idle: a polling wait would sleep between
// its polls and keep the worker waiting for its progress answers.
void WaitIdle(TMainForm& window) {
    if (!window.GameFiles().Busy()) return;
    QEventLoop loop;
    QObject::connect(&window.GameFiles(), &TGameFileOpener::Idle, &loop, &QEventLoop::quit);
    loop.exec();
}

// From file order, or (same key again) the reversal of the order the list has.
void MeasureSort(TMainForm& window, TSortKey key, const char* name) {
    if (window.Rejilla->List().SortKey() != key) {
        window.Rejilla->SortBy(TSortKey::FileOrder);
        WaitIdle(window);
    }
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    clock.start();
    ticks.start();
    window.Rejilla->SortBy(key);
    WaitIdle(window);
    const double sortMs = double(clock.nsecsElapsed()) / 1e6;
    ticks.stop();
    std::printf("sort by %-26s %9.1f ms   longest event-loop gap %6.1f ms\n", name, sortMs, double(longestGap) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_sort_latency FILE.pgn\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TMainForm window({QString::fromLocal8Bit(argv[1])});
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitFor([&] { return window.Rejilla->List().FileOpen() && !window.GameFiles().Busy(); }, 600000)) {
        std::fprintf(stderr, "the file did not open\n");
        return 1;
    }
    std::printf("games %lld\n", static_cast<long long>(window.Rejilla->List().GameTotal()));
    MeasureSort(window, TSortKey::White, "White");
    MeasureSort(window, TSortKey::WhiteElo, "WhiteElo");
    MeasureSort(window, TSortKey::WhiteElo, "WhiteElo again (reversal)");
    return 0;
}
