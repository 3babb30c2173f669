// Opening a large file in the main window: the time from the request to the first game
// on the board, and to the end of the scan, best of a few runs. The game counts as shown
// once the window's shown game is the file's first; a 1 ms timer looks, so the figure is
// true to about a millisecond. Then the same with the window deaf to the games found
// during the scan, as it was before it showed them: rows and game at the end.
// usage: bench_first_game FILE.pgn [runs of each way, default 3]   (offscreen unless told otherwise)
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
    // The two ways take turns, so that a machine busy with other work slows both alike.
    const char* modes[] = {"games shown during the scan", "games shown at its end"};
    OpeningTimes best[2] = {{1e9, 1e9}, {1e9, 1e9}};
    for (int run = 0; run < 2 * runs; ++run) {
        const int mode = run % 2;
        if (mode == 0)
            QObject::connect(&window.GameFiles(), &TGameFileOpener::GamesFound, &window, &TMainForm::ShowGamesFound,
                             Qt::UniqueConnection);
        else
            QObject::disconnect(&window.GameFiles(), &TGameFileOpener::GamesFound, &window, nullptr);
        window.CloseGameFile();
        const OpeningTimes times = MeasureOpening(window, QString::fromLocal8Bit(argv[1]));
        if (times.firstGameSeconds < 0 || times.scanSeconds < 0) {
            std::fprintf(stderr, "the file did not open\n");
            return 1;
        }
        best[mode].firstGameSeconds = std::min(best[mode].firstGameSeconds, times.firstGameSeconds);
        best[mode].scanSeconds = std::min(best[mode].scanSeconds, times.scanSeconds);
    }
    std::printf("games %lld, best of %d runs each\n", static_cast<long long>(window.Rejilla->List().GameTotal()), runs);
    for (int mode = 0; mode < 2; ++mode)
        std::printf("%-28s first game shown %7.3f s, end of the scan %7.3f s\n", modes[mode],
                    best[mode].firstGameSeconds, best[mode].scanSeconds);
    return 0;
}
