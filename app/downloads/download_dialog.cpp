/*
 * Shows one download's progress and runs the download while the dialog is open. DownloadWithDialog
 * creates the dialog, shows it and passes DownloadFile a callback that forwards each progress
 * report to Report. The return value of Report lets a press of Cancel stop the transfer. The timer
 * started in the constructor drives both the transfer rate and the elapsed time, and cancelled_
 * tells a user's stop apart from a failure.
 */
#include "app/downloads/download_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/languages/captions.h"

#include <algorithm>

// Thresholds use 1024-based units. 1572864 bytes gives "1.5 MB" with one decimal, while 348160
// gives "340 KB", because kilobytes are whole numbers cut down by integer division.
QString ByteAmount(qint64 bytes) {
    if (bytes >= 1024 * 1024) return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
    if (bytes >= 1024) return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Splits seconds into hours, minutes and seconds. The minutes get two digits only when there are
// hours: 3725 gives "1:02:05" and 65 gives "1:05".
QString Duration(qint64 seconds) {
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    const QString tail = QStringLiteral("%1:%2").arg(m, h > 0 ? 2 : 1, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QStringLiteral("%1:").arg(h) + tail : tail;
}

TDownloadDialog::TDownloadDialog(const QUrl& url, const QString& language, QWidget* parent)
    : QDialog(parent), language_(language) {
    const auto text = [&](TCaptionSlot slot) { return Caption(slot, language); };
    setWindowTitle(text(TCaptionSlot::DlgCaption));
    setMinimumWidth(420);
    auto* form = new QFormLayout;
    const QString file = url.fileName().isEmpty() ? url.toDisplayString() : url.fileName();
    form->addRow(text(TCaptionSlot::DlgFileLabel),
                 new QLabel(file + ' ' + text(TCaptionSlot::DlgFromServerLabel) + ' ' + url.host()));
    bar_ = new QProgressBar;
    // A range of 0 to 0 shows a busy bar until Report learns a total size.
    bar_->setRange(0, 0);
    bar_->setFormat(QStringLiteral("%p % ") + text(TCaptionSlot::DlgCompleted));
    form->addRow(text(TCaptionSlot::DlgProgressLabel), bar_);
    amount_ = new QLabel;
    form->addRow(QString(), amount_);
    rate_ = new QLabel;
    form->addRow(text(TCaptionSlot::DlgRateLabel), rate_);
    elapsed_ = new QLabel(Duration(0));
    form->addRow(text(TCaptionSlot::DlgElapsedTimeLabel), elapsed_);
    left_ = new QLabel;
    form->addRow(text(TCaptionSlot::DlgTimeLabel), left_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(text(TCaptionSlot::DlgCancel));
    connect(buttons, &QDialogButtonBox::rejected, this, &TDownloadDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Starts the clock the rate and the elapsed time are measured from, so the elapsed time
    // includes any wait before the first byte.
    clock_.start();
}

bool TDownloadDialog::Report(qint64 received, qint64 total) {
    const qint64 seconds = clock_.elapsed() / 1000;
    // Bytes per second from the elapsed milliseconds. Clamping to at least 1 ms avoids a division
    // by zero on a report that arrives at once.
    const double rate = received * 1000.0 / std::max<qint64>(clock_.elapsed(), 1);
    if (total > 0) {
        bar_->setRange(0, 1000);
        // Progress is counted in thousandths for a finer bar: 250 of 1000 bytes sets 250, which
        // "%p" shows as 25 %.
        bar_->setValue(int(received * 1000 / total));
        amount_->setText(ByteAmount(received) + ' ' + Caption(TCaptionSlot::DlgFileOfLabel, language_) + ' ' +
                         ByteAmount(total));
        // The time left is received-rate extrapolation and is left unchanged while nothing has
        // arrived.
        if (rate > 0) left_->setText(Duration(qint64((total - received) / rate)));
    } else {
        amount_->setText(ByteAmount(received));
    }
    rate_->setText(ByteAmount(qint64(rate)) + QStringLiteral("/s"));
    elapsed_->setText(Duration(seconds));
    // Returns false once Cancel has been pressed, which the download callback uses to stop the
    // transfer.
    return !cancelled_;
}

void TDownloadDialog::reject() {
    // The flag is set before the dialog closes, so the next progress report already returns false.
    cancelled_ = true;
    QDialog::reject();
}

bool DownloadWithDialog(QNetworkAccessManager& network, const QUrl& url, const QString& target, TDownloadKind kind,
                        const QString& language, QWidget* parent, QString* failure) {
    TDownloadDialog dialog(url, language, parent);
    // Window-modal to a parent, so only that window is blocked; without a parent the whole
    // application is blocked.
    dialog.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.show();
    QString error;
    const bool done = DownloadFile(
        network, url, target, DownloadLimit(kind),
        [&dialog](qint64 received, qint64 total) { return dialog.Report(received, total); }, error, DownloadTimeoutMs,
        language);
    // A cancel leaves failure empty on purpose, so the caller reports nothing when the user
    // stopped the download.
    if (failure != nullptr) *failure = done || dialog.Cancelled() ? QString() : error;
    return done;
}
