// Opening a large file in the main window: the time from the request to the first game
// on the board, and to the end of the scan, best of a few runs. The game counts as shown
// once the window's shown game is the file's first; a 1 ms timer looks, so the figure is
// true to about a millisecond.
// usage: bench_first_game FILE.pgn [runs, default 3]   (offscreen unless told otherwise)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/files/game_file_opener.h"
#include "app/game/game_session.h"
#include "app/window/main_form.h"
#include "store/gui/rejilla.h"

namespace {

struct OpeningTimes {
    double firstGameSeconds = -1, scanSeconds = -1;
};

OpeningTimes MeasureOpening(TMainForm& window, const QString& fileName) {
    OpeningTimes times;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (times.firstGameSeconds < 0 && window.Game().CurrentGameId == 0) times.firstGameSeconds = clock.nsecsElapsed() / 1e9;
    });
    const auto opened = QObject::connect(&window.GameFiles(), &TGameFileOpener::Opened, [&] {
        times.scanSeconds = clock.nsecsElapsed() / 1e9;
        if (times.firstGameSeconds < 0 && window.Game().CurrentGameId == 0) times.firstGameSeconds = times.scanSeconds;
    });
    QObject::connect(&window.GameFiles(), &TGameFileOpener::Idle, &loop, &QEventLoop::quit);
    clock.start();
    look.start();
    window.OpenGameFile(fileName);
    loop.exec();
    QObject::disconnect(opened);
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_first_game FILE.pgn [runs]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    TMainForm window;
    window.resize(1280, 800);
    window.show();
    OpeningTimes best{1e9, 1e9};
    for (int run = 0; run < runs; ++run) {
        window.CloseGameFile();
        const OpeningTimes times = MeasureOpening(window, QString::fromLocal8Bit(argv[1]));
        if (times.firstGameSeconds < 0 || times.scanSeconds < 0) {
            std::fprintf(stderr, "the file did not open\n");
            return 1;
        }
        best.firstGameSeconds = std::min(best.firstGameSeconds, times.firstGameSeconds);
        best.scanSeconds = std::min(best.scanSeconds, times.scanSeconds);
    }
    std::printf("games %lld\nfirst game shown %8.3f s\nend of the scan  %8.3f s\n",
                static_cast<long long>(window.Rejilla->List().GameTotal()), best.firstGameSeconds, best.scanSeconds);
    return 0;
}
