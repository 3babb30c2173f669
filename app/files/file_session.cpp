/*
 * Holds references to the program state, the window and the list widget, and owns the game file
 * opener. The opener's progress callback is routed to ReportProgress, which updates the status bar
 * and turns Esc's CancelRequested into a cancel. Busy and CurrentFileName consult the opener, so
 * no name is given while a scan is filling the list. Store messages from the list are forwarded to
 * ShowStoreMessage on this object's thread.
 */
#include "app/files/file_session.h"

#include <QFile>

#include "app/files/game_file_opener.h"
#include "app/settings/program_state.h"
#include "app/widgets/status_progress.h"
#include "store/gui/rejilla.h"
#include "store/safety/store_message.h"

TFileSession::TFileSession(TProgramState& state, QWidget& window, TRejilla& rejilla)
    : QObject(&window),
      State(state),
      Window(window),
      Rejilla(rejilla),
      opener_(new TGameFileOpener(
          rejilla.List(), [this](int percent, TCancelMode& mode) { ReportProgress(percent, mode); }, this)) {}

// The opener goes first: a running scan is stopped before the list it fills.
TFileSession::~TFileSession() { delete opener_; }

void TFileSession::ReportProgress(int percent, TCancelMode& mode) {
    if (Progress != nullptr) Progress->ShowPercent(percent);
    // Example: Esc sets CancelRequested and a report arrives with cmNoCancel, so it leaves as
    // cmCancel. A report that arrives as cmCancelDenied stays unchanged.
    if (mode != TCancelMode::cmCancelDenied && CancelRequested) mode = TCancelMode::cmCancel;
}

QString TFileSession::CurrentFileName() const {
    // While the opener is busy the list's file name may belong to a half-read file, so no name is
    // given.
    if (opener_->Busy()) return {};
    return QFile::decodeName(QByteArray::fromStdString(Rejilla.List().CurrentFileName()));
}

void TFileSession::ListenToStoreMessages(TGameList& list) {
    // Direct on this thread, queued from the worker that opens a file.
    list.OnStoreMessage = [this](const TStoreMessage& message) {
        // The message is copied into the call, so it outlives the worker's report.
        // ShowStoreMessage is checked when the call runs, so it may be set after listening starts.
        QMetaObject::invokeMethod(this, [this, message] {
            if (ShowStoreMessage) ShowStoreMessage(message);
        });
    };
}

bool TFileSession::Busy() const { return opener_->Busy() || Rejilla.List().Busy(); }
