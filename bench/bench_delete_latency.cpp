// The main window deleting the games a player search found ("Delete the filtered games")
// from a large file on its worker thread: the deletion's wall time beside the longest gap
// of the window's event loop meanwhile. The file is changed: give it a copy.
// usage: bench_delete_latency COPY.pgn PLAYER   (offscreen unless told otherwise)
#include <QApplication>
#include <QTest>
#include <cstdio>

#include "app/find/find_session.h"
#include "bench/window_latency.h"
#include "store/gui/rejilla.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_delete_latency COPY.pgn PLAYER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TMainForm window({QString::fromLocal8Bit(argv[1])});
    if (!ShowUntilReady(window, [&] { return !window.GameFiles().Busy() && window.Find().Index() != nullptr; })) return 1;
    TFindCriteria criteria;
    criteria.Player = argv[2];
    const QString refusal = window.Find().Start(criteria, TFilterCombine::Replace);
    if (!refusal.isEmpty() || !QTest::qWaitFor([&] { return !window.Find().Running(); }, 600000)) {
        std::fprintf(stderr, "no search: %s\n", qPrintable(refusal));
        return 1;
    }
    std::vector<std::int64_t> rows;
    for (std::int64_t shown = 0, count = window.Rejilla->ShownRowCount(); shown < count; ++shown)
        rows.push_back(window.Rejilla->ListRowOfShown(shown));
    const std::int64_t before = window.Rejilla->List().GameTotal();
    TEventLoopGap gap;
    gap.Start();
    window.DeleteRows(rows);
    WaitIdle(window);
    const double deleteMs = gap.Stop();
    const std::int64_t after = window.Rejilla->List().GameTotal();
    std::printf("games %lld, found %zu, left %lld\n", static_cast<long long>(before), rows.size(),
                static_cast<long long>(after));
    std::printf("delete the filtered games %9.1f ms   longest event-loop gap %6.1f ms\n", deleteMs, gap.LongestMs());
    return before - after == std::int64_t(rows.size()) ? 0 : 1;
}
