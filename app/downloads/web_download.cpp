#include "app/downloads/web_download.h"

#include "app/downloads/archive_probe.h"
#include "app/languages/program_texts.h"

#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace {

constexpr int ProgressTickMs = 250;

// Runs a local event loop until the reply ends or the time is up (the reply is then
// aborted); timeoutMs 0: no limit of its own.
void WaitFor(QNetworkReply& reply, int timeoutMs) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &reply, &QNetworkReply::abort);
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (timeoutMs > 0) timer.start(timeoutMs);
    if (!reply.isFinished()) loop.exec();
}

int StatusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Writes a reply's body to its file as it comes, the reply holding no more than one buffer,
// and refuses it once it passes its limit: the kind's, or the announced length when smaller.
class TBodyWriter {
public:
    TBodyWriter(QNetworkReply& reply, QFileDevice& file, qint64 maxBytes) : reply_(reply), file_(file), limit_(maxBytes) {
        reply_.setReadBufferSize(DownloadBufferBytes);
        QObject::connect(&reply_, &QNetworkReply::metaDataChanged, &reply_, [this] { Announced(); });
        QObject::connect(&reply_, &QNetworkReply::readyRead, &reply_, [this] { WriteOut(); });
    }

    void WriteOut() {
        while (written_ && !tooLarge_ && reply_.bytesAvailable() > 0) {
            const QByteArray bytes = reply_.read(DownloadBufferBytes);
            if (stored_ + bytes.size() > limit_) return Refuse();
            written_ = file_.write(bytes) == bytes.size();
            stored_ += bytes.size();
        }
        // Nobody reads the reply after a failed write: it would wait on a full buffer until the time is up.
        if (!written_ && reply_.isRunning()) reply_.abort();
    }

    bool TooLarge() const { return tooLarge_; }
    bool Written() const { return written_; }
    qint64 Stored() const { return stored_; }
    qint64 Limit() const { return limit_; }

private:
    void Announced() {
        // A redirect's own length says nothing about the file.
        const QVariant length = reply_.header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid() || tooLarge_ || StatusOf(reply_) != 200) return;
        if (length.toLongLong() > limit_) return Refuse();
        limit_ = length.toLongLong();
    }

    void Refuse() {
        tooLarge_ = true;
        reply_.abort();
    }

    QNetworkReply& reply_;
    QFileDevice& file_;
    qint64 limit_;
    qint64 stored_ = 0;
    bool written_ = true;
    bool tooLarge_ = false;
};

}  // namespace

// Far above the largest file of each kind the servers offer: they only keep a server that
// does not stop from filling the disk.
qint64 DownloadLimit(TDownloadKind kind) {
    constexpr qint64 MiB = 1 << 20;
    switch (kind) {
    case TDownloadKind::GameFile: return 1024 * MiB;
    case TDownloadKind::Archive: return 512 * MiB;
    case TDownloadKind::Installer: return 512 * MiB;
    }
    return 0;
}

QNetworkRequest WebRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(0);
    return request;
}

bool AnsweredOk(const QNetworkReply& reply) {
    return reply.error() == QNetworkReply::NoError && StatusOf(reply) == 200;
}

QUrl WithScheme(const QString& address) {
    return QUrl(address.contains(QStringLiteral("://")) ? address : QStringLiteral("http://") + address);
}

bool DownloadFile(QNetworkAccessManager& network, const QUrl& url, const QString& target, qint64 maxBytes,
                  const TDownloadProgress& progress, QString& error, int timeoutMs, const QString& language) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QNetworkRequest request = WebRequest(url);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    TBodyWriter body(*reply, file, maxBytes);
    // Reported on every piece and on a tick, so that a stop is heard while the server is silent.
    qint64 received = 0, total = -1;
    bool stopped = false;
    const auto report = [&] {
        if (progress && !stopped && !progress(received, total)) {
            stopped = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&](qint64 got, qint64 size) {
        received = got;
        total = size;
        report();
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, reply.get(), report);
    tick.start(ProgressTickMs);
    WaitFor(*reply, 0);
    tick.stop();
    if (reply->isOpen()) body.WriteOut();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (body.TooLarge()) {
        error = ProgramText("La descarga supera el tamaño permitido (%1) y se ha rechazado", language)
                    .arg(QLocale::c().formattedDataSize(body.Limit(), 0, QLocale::DataSizeTraditionalFormat));
    } else if (!body.Written()) {
        error = file.errorString();
    } else if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else if (StatusOf(*reply) != 200) {
        error = QStringLiteral("HTTP %1").arg(StatusOf(*reply));
    } else if (announced.isValid() && body.Stored() != announced.toLongLong()) {
        error = ProgramText("Descarga incompleta: %1 de %2 bytes", language).arg(body.Stored()).arg(announced.toLongLong());
    } else if (file.commit()) {
        return true;
    } else {
        error = file.errorString();
    }
    file.cancelWriting();
    return false;
}

bool FetchPage(QNetworkAccessManager& network, const QUrl& url, QByteArray& body, QString& error, qint64 maxBytes,
               int timeoutMs) {
    std::unique_ptr<QNetworkReply> reply(network.get(WebRequest(url)));
    QNetworkReply* running = reply.get();
    // Taken as it comes, the reply holding no more than one buffer, and given up past maxBytes.
    running->setReadBufferSize(DownloadBufferBytes);
    QByteArray page;
    QObject::connect(running, &QNetworkReply::readyRead, running, [running, maxBytes, &page] {
        page += running->readAll();
        if (page.size() > maxBytes) running->abort();
    });
    WaitFor(*reply, timeoutMs);
    if (!AnsweredOk(*reply)) {
        error = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                          : QStringLiteral("HTTP %1").arg(StatusOf(*reply));
        return false;
    }
    body = page + reply->readAll();
    return true;
}

bool UrlExists(QNetworkAccessManager& network, const QUrl& url, int timeoutMs) {
    std::unique_ptr<QNetworkReply> reply(network.head(WebRequest(url)));
    WaitFor(*reply, timeoutMs);
    return AnsweredOk(*reply);
}

int NewestArchive(QNetworkAccessManager& network, const std::function<QUrl(int number)>& urlOf, int first,
                  int maxProbes, int timeoutMs) {
    TArchiveProbe probe(network, urlOf);
    QEventLoop loop;
    int newest = first - 1;
    QObject::connect(&probe, &TArchiveProbe::Finished, &loop, [&](int found, bool) {
        newest = found;
        loop.quit();
    });
    probe.Start(first, maxProbes, timeoutMs);
    if (probe.Running()) loop.exec();
    return newest;
}
