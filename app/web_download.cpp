#include "app/web_download.h"

#include "app/archive_probe.h"

#include <QEventLoop>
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

}  // namespace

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

bool DownloadFile(QNetworkAccessManager& network, const QUrl& url, const QString& target,
                  const TDownloadProgress& progress, QString& error, int timeoutMs) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QNetworkRequest request = WebRequest(url);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    bool written = true;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        const QByteArray bytes = reply->readAll();
        written = written && file.write(bytes) == bytes.size();
    });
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
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    written = written && file.write(rest) == rest.size();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else if (StatusOf(*reply) != 200) {
        error = QStringLiteral("HTTP %1").arg(StatusOf(*reply));
    } else if (announced.isValid() && file.size() != announced.toLongLong()) {
        error = QStringLiteral("incomplete: %1 of %2 bytes").arg(file.size()).arg(announced.toLongLong());
    } else if (!written) {
        error = file.errorString();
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
    QObject::connect(running, &QNetworkReply::downloadProgress, running, [running, maxBytes](qint64 got, qint64) {
        if (got > maxBytes) running->abort();
    });
    WaitFor(*reply, timeoutMs);
    if (!AnsweredOk(*reply)) {
        error = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                          : QStringLiteral("HTTP %1").arg(StatusOf(*reply));
        return false;
    }
    body = reply->readAll();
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
