/*
 * Runs a job on one worker thread and turns each of its progress calls into a rendezvous with the
 * object's thread. The worker queues Answer there and blocks on a condition variable until Answer
 * stores the handler's mode or Abandon wakes it. A ticket counter pairs each answer with the
 * report that asked for it. Start joins any earlier worker first. The callback queued at the job's
 * end joins again, clears running_ and emits Finished. Abandon sets a flag that makes every later
 * report return at once with a cancel, then joins.
 */
#include "app/files/background_scan.h"

#include <utility>

TBackgroundScan::TBackgroundScan(TReport report, QObject* parent)
    : QObject(parent), report_(std::move(report)) {}

TBackgroundScan::~TBackgroundScan() {
    Abandon();
}

void TBackgroundScan::Start(TJob job) {
    // Assigning to a still-joinable std::thread would call std::terminate, so any earlier worker
    // is joined first.
    Join();
    {
        std::lock_guard lock(mutex_);
        abandoned_ = false;
        hasAnswer_ = false;
    }
    running_ = true;
    worker_ = std::thread([this, job = std::move(job)] {
        job([this](int percent, TCancelMode& mode) { ReportFromWorker(percent, mode); });
        // Runs after the job has returned, so Join only waits for the thread body's last
        // instructions.
        QMetaObject::invokeMethod(this, [this] {
            Join();
            running_ = false;
            emit Finished();
        }, Qt::QueuedConnection);
    });
}

void TBackgroundScan::Abandon() {
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    answered_.notify_all();
    Join();
    running_ = false;
}

void TBackgroundScan::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void TBackgroundScan::ReportFromWorker(int percent, TCancelMode& mode) {
    std::unique_lock lock(mutex_);
    if (abandoned_) {
        // cmCancelDenied means the job cannot stop at this point and is left alone; any other mode
        // becomes cmCancel.
        if (mode != TCancelMode::cmCancelDenied) {
            mode = TCancelMode::cmCancel;
        }
        return;
    }
    // The lock is held from here until the wait, so Answer cannot store its mode before the worker
    // is waiting.
    const quint64 ticket = ++ticket_;
    hasAnswer_ = false;
    const TCancelMode asked = mode;
    QMetaObject::invokeMethod(this, [this, percent, asked, ticket] { Answer(percent, asked, ticket); },
                              Qt::QueuedConnection);
    // The predicate also covers spurious wake-ups and a wake-up from Abandon.
    answered_.wait(lock, [this] { return hasAnswer_ || abandoned_; });
    if (hasAnswer_) {
        mode = answer_;
    } else if (mode != TCancelMode::cmCancelDenied) {
        mode = TCancelMode::cmCancel;
    }
}

void TBackgroundScan::Answer(int percent, TCancelMode mode, quint64 ticket) {
    // The handler runs without the mutex, so it may take as long as it needs while the worker
    // stays blocked.
    report_(percent, mode);
    {
        std::lock_guard lock(mutex_);
        // An answer queued by an earlier run, for example one left over from before an Abandon,
        // still reaches the handler, but its mode is not stored.
        if (ticket != ticket_) {
            return;
        }
        answer_ = mode;
        hasAnswer_ = true;
    }
    answered_.notify_all();
}
