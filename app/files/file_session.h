#pragma once
// The open game file as the commands see it: its game list, the opener that scans files
// into the list one after the other, the progress of long work on the status bar, and
// Esc's request to stop that work.

#include <QObject>
#include <QString>
#include <functional>

#include "store/index/pgn_index.h"

class QWidget;
class TGameFileOpener;
class TRejilla;
class TStatusProgress;
class TGameList;
struct TStoreMessage;
struct TProgramState;

class TFileSession : public QObject {
    Q_OBJECT
public:
    // window: the parent of dialogs; rejilla: the game list widget the files open into.
    TFileSession(TProgramState& state, QWidget& window, TRejilla& rejilla);
    ~TFileSession() override;

    TProgramState& State;
    QWidget& Window;
    TRejilla& Rejilla;
    TGameFileOpener& Opener() { return *opener_; }
    const TGameFileOpener& Opener() const { return *opener_; }
    // The status bar's progress; set once the status bar is made.
    TStatusProgress* Progress = nullptr;

    // Set by Esc; the running file operation cancels at its next progress report.
    bool CancelRequested = false;
    // Progress of a long file operation, on the GUI thread.
    void ReportProgress(int percent, TCancelMode& mode);

    // The open file; empty while a scan runs or no file is open.
    QString CurrentFileName() const;
    // A scan or sort of the opener, or the list's own work, is running.
    bool Busy() const;

    // Opens a file into the list after the save prompt (the window's part).
    std::function<void(const QString& fileName)> OpenFile;

    // The list's messages beside a result reach ShowStoreMessage on this thread, also
    // when the list raises them on the worker that opens a file.
    void ListenToStoreMessages(TGameList& list);
    std::function<void(const TStoreMessage& message)> ShowStoreMessage;

private:
    TGameFileOpener* opener_;
};
