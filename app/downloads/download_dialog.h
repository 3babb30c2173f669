#pragma once
// The progress of one download: the file and its server, the bytes received of the
// announced size, the transfer rate, the time spent and the time left, and Cancel.
// Its texts are the caption table's download dialog texts in the window's language.

#include <QDialog>
#include <QElapsedTimer>
#include <QUrl>

#include "app/downloads/web_download.h"

class QLabel;
class QNetworkAccessManager;
class QProgressBar;

class TDownloadDialog : public QDialog {
    Q_OBJECT
public:
    TDownloadDialog(const QUrl& url, const QString& language, QWidget* parent = nullptr);

    // Shows the progress; false once the user has cancelled.
    bool Report(qint64 received, qint64 total);
    bool Cancelled() const { return cancelled_; }
    void reject() override;

private:
    QString language_;
    QElapsedTimer clock_;
    QProgressBar* bar_ = nullptr;
    QLabel* amount_ = nullptr;
    QLabel* rate_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* left_ = nullptr;
    bool cancelled_ = false;
};

// "1.5 MB", "340 KB", "12 bytes".
QString ByteAmount(qint64 bytes);
// "m:ss", or "h:mm:ss" from an hour on.
QString Duration(qint64 seconds);

// Downloads url into target with the dialog shown (window-modal to parent) and waits
// for the end; true when target is now the complete file. Otherwise failure, when given,
// says why in the language (empty when the user cancelled).
bool DownloadWithDialog(QNetworkAccessManager& network, const QUrl& url, const QString& target, TDownloadKind kind,
                        const QString& language, QWidget* parent, QString* failure = nullptr);
