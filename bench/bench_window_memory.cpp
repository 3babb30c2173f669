// The main window's memory once the opening of a large file has settled: the list's scan,
// the header index and its cache written, and the position index built (or, with
// --no-positions, stopped at once, as Esc in the opening tree stops it). Prints the
// process's VmRSS and VmHWM with their anonymous and file-backed parts, in MiB.
// usage: bench_window_memory FILE.pgn [--no-positions]   (offscreen unless told otherwise)
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "app/find/find_session.h"
#include "app/positions/position_index_session.h"
#include "bench/window_latency.h"
#include "store/gui/rejilla.h"

namespace {

void PrintMemory(const char* label) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return;
    std::printf("%-34s", label);
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2) continue;
        for (const char* name : {"VmRSS:", "VmHWM:", "RssAnon:", "RssFile:"})
            if (parts[0] == name) std::printf(" %s %6.1f MiB", name, parts[1].toDouble() / 1024);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window_memory FILE.pgn [--no-positions]\n");
        return 2;
    }
    const bool positions = !(argc > 2 && std::strcmp(argv[2], "--no-positions") == 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TMainForm window({QString::fromLocal8Bit(argv[1])});
    if (!positions)
        QObject::connect(&window, &TMainForm::GameFileOpened, [&] { window.PositionIndex->Cancel(); });
    const auto settled = [&] {
        return !window.GameFiles().Busy() && window.Find().Index() != nullptr && !window.PositionIndex->Building();
    };
    if (!ShowUntilReady(window, settled)) return 1;
    // The header cache is written on a thread of its own once the opening is over.
    window.Find().CacheKeeper().Finish();
    QTest::qWait(2000);
    std::printf("games %lld\n", static_cast<long long>(window.Rejilla->List().GameTotal()));
    PrintMemory(positions ? "settled, position index built" : "settled, position index stopped");
    return 0;
}
