/*
 * Runs ExtractZip on a worker thread while the calling thread runs a local event loop that keeps a
 * progress dialog alive. The worker's progress callback stores the unpacked and expected amounts
 * in atomics. It returns false once stop is set by Cancel, Esc or closing the dialog. A timer
 * reads those atomics every RefreshMs and scales them to the bar. Replace questions are sent to
 * the calling thread through a blocking queued call. When ExtractZip returns, the worker queues a
 * quit to the loop, and the function joins the worker before handing back its result.
 */
#include "app/downloads/zip_extract_dialog.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

#include "app/languages/program_texts.h"

namespace {

// Range of the bar: done/total is scaled to 0..Steps, so 300 of 1200 shows as 250.
constexpr int Steps = 1000;
constexpr int RefreshMs = 100;
// A short extraction ends before the dialog would show.
constexpr int ShowAfterMs = 400;

}  // namespace

QProgressDialog* NewExtractionDialog(const QString& zipFile, const QString& language, QWidget* parent) {
    auto* dialog = new QProgressDialog(ProgramText("Descomprimiendo %1…", language).arg(QFileInfo(zipFile).fileName()),
                                       ProgramText("Cancelar", language), 0, Steps, parent);
    dialog->setWindowTitle(ProgramText("Descomprimir archivo", language));
    // With a parent only that window is blocked; without one the whole application is.
    dialog->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setMinimumWidth(420);
    dialog->setMinimumDuration(ShowAfterMs);
    // Reaching the maximum neither hides nor resets the dialog, because only the loop's end
    // decides when it goes away.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    return dialog;
}

TZipResult ExtractZipWithProgress(const QString& zipFile, const QString& folder, const TMayReplace& mayReplace,
                                  const QString& language, QWidget* parent, const TZipLimits& limits) {
    // Owned here even though it has a parent, so it is deleted when the function returns instead
    // of living on with the window.
    std::unique_ptr<QProgressDialog> dialog(NewExtractionDialog(zipFile, language, parent));
    // Atomics because the worker writes done and total and reads stop, while the GUI thread does
    // the opposite.
    std::atomic<bool> stop = false;
    std::atomic<qint64> done = 0, total = 0;
    // Cancel and Esc cancel; closing the window rejects it.
    QObject::connect(dialog.get(), &QProgressDialog::canceled, [&stop] { stop = true; });
    QObject::connect(dialog.get(), &QDialog::rejected, [&stop] { stop = true; });

    QObject window;  // lives on the window's thread: the questions are asked there
    // Without a mayReplace the answer is always no. BlockingQueuedConnection keeps the worker
    // waiting until the question has run on the window's thread, so capturing yes and file by
    // reference holds.
    const TMayReplace askOnWindow = [&](const QString& file) {
        bool yes = false;
        if (mayReplace)
            QMetaObject::invokeMethod(&window, [&] { yes = mayReplace(file); }, Qt::BlockingQueuedConnection);
        return yes;
    };
    QEventLoop loop;
    TZipResult result;
    std::thread worker([&] {
        result = ExtractZip(
            zipFile, folder, askOnWindow,
            [&](qint64 unpacked, qint64 expected) {
                done = unpacked;
                total = expected;
                return !stop;
            },
            limits);
        // Queued rather than direct, so a worker that ends before loop.exec starts still leaves
        // the quit pending, and exec runs it at once.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, dialog.get(), [&] {
        // Skipped while the total is still unknown (0), which avoids a division by zero. Also
        // skipped after a cancel, so the bar freezes where it stopped.
        if (total > 0 && !stop) dialog->setValue(int(done * Steps / total));
    });
    refresh.start(RefreshMs);
    // Keeps the dialog, the timer and the replace questions serviced until the worker's quit
    // arrives.
    loop.exec();
    // The worker has already stored result before posting the quit, so reading it after the join
    // is ordered.
    worker.join();
    return result;
}
