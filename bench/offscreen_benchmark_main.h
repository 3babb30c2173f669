#pragma once
// The main of a benchmark that paints widgets: a Qt application on the offscreen platform
// around Google Benchmark's run.

#include <QApplication>
#include <benchmark/benchmark.h>

// platform: the offscreen platform with its options, such as a screen of another size.
inline int RunOffscreenBenchmarks(int argc, char** argv, const QByteArray& platform = "offscreen") {
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
