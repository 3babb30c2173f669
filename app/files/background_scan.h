#pragma once
// Runs one long file operation on a worker thread while the window stays responsive.
// Each progress report crosses to the GUI thread and the worker waits for the answer,
// so the report handler sees the operation's data at rest and its cancel takes effect
// at that very report.

#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "store/index/pgn_index.h"

class TBackgroundScan : public QObject {
    Q_OBJECT
public:
    // Called on the worker thread from inside the operation.
    using TProgress = std::function<void(int percent, TCancelMode& mode)>;
    using TJob = std::function<void(const TProgress& progress)>;
    // Called on the GUI thread for every report.
    using TReport = std::function<void(int percent, TCancelMode& mode)>;

    explicit TBackgroundScan(TReport report, QObject* parent = nullptr);
    ~TBackgroundScan() override;

    bool Running() const { return running_; }

    // Starts the job; Finished is emitted on the GUI thread once it has returned.
    void Start(TJob job);

    // Stops waiting for the GUI: the job is told to cancel at its next report and the
    // worker is joined. For shutdown only; Finished is not emitted.
    void Abandon();

signals:
    void Finished();

private:
    void ReportFromWorker(int percent, TCancelMode& mode);
    void Answer(int percent, TCancelMode mode, quint64 ticket);
    void Join();

    TReport report_;
    std::thread worker_;
    bool running_ = false;

    std::mutex mutex_;
    std::condition_variable answered_;
    quint64 ticket_ = 0;          // the report the worker is waiting for
    bool hasAnswer_ = false;
    TCancelMode answer_ = TCancelMode::cmNoCancel;
    bool abandoned_ = false;
};
