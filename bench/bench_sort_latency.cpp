// The main window sorting a large file on its worker thread: the sort's wall time beside
// the longest gap between two ticks of a 5 ms timer on the window's event loop, which is
// what the player feels as the window's responsiveness during the sort.
// usage: bench_sort_latency FILE.pgn   (runs on the offscreen platform unless told otherwise)
#include <QApplication>
#include <cstdio>

#include "bench/window_latency.h"
#include "store/gui/rejilla.h"

namespace {

// From file order, or (same key again) the reversal of the order the list has.
void MeasureSort(TMainForm& window, TSortKey key, const char* name) {
    if (window.Rejilla->List().SortKey() != key) {
        window.Rejilla->SortBy(TSortKey::FileOrder);
        WaitIdle(window);
    }
    TEventLoopGap gap;
    gap.Start();
    window.Rejilla->SortBy(key);
    WaitIdle(window);
    const double sortMs = gap.Stop();
    std::printf("sort by %-26s %9.1f ms   longest event-loop gap %6.1f ms\n", name, sortMs, gap.LongestMs());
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
    if (!ShowUntilReady(window, [&] { return window.Rejilla->List().FileOpen() && !window.GameFiles().Busy(); })) return 1;
    std::printf("games %lld\n", static_cast<long long>(window.Rejilla->List().GameTotal()));
    MeasureSort(window, TSortKey::White, "White");
    MeasureSort(window, TSortKey::WhiteElo, "WhiteElo");
    MeasureSort(window, TSortKey::WhiteElo, "WhiteElo again (reversal)");
    return 0;
}
