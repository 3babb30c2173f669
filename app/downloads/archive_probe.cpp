#include "app/downloads/archive_probe.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "app/downloads/web_download.h"

namespace {
// Far enough ahead that no real server has it yet.
constexpr int FutureDistance = 100000;
}  // namespace

TArchiveProbe::TArchiveProbe(QNetworkAccessManager& network, std::function<QUrl(int)> urlOf, QObject* parent)
    : QObject(parent), network_(network), urlOf_(std::move(urlOf)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (reply_) reply_->abort();
    });
}

TArchiveProbe::~TArchiveProbe() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void TArchiveProbe::Start(int first, int maxProbes, int timeoutMs) {
    if (Running()) return;
    first_ = first;
    probesLeft_ = maxProbes;
    if (maxProbes <= 0) {
        emit Finished(first - 1, false);
        return;
    }
    timer_.setInterval(timeoutMs);
    askingFuture_ = true;
    Ask(first + FutureDistance);
}

void TArchiveProbe::Ask(int number) {
    asking_ = number;
    reply_ = network_.head(WebRequest(urlOf_(number)));
    connect(reply_, &QNetworkReply::finished, this, &TArchiveProbe::Answered);
    timer_.start();
}

void TArchiveProbe::Answered() {
    timer_.stop();
    QNetworkReply* reply = reply_;
    const bool found = AnsweredOk(*reply);
    const bool reached = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    reply_ = nullptr;
    reply->deleteLater();
    if (askingFuture_) {
        askingFuture_ = false;
        if (found) {
            emit Finished(first_ - 1, false);
        } else {
            Ask(first_);
        }
    } else if (!found) {
        emit Finished(asking_ - 1, reached || asking_ > first_);
    } else if (--probesLeft_ <= 0) {
        emit Finished(asking_, true);
    } else {
        Ask(asking_ + 1);
    }
}
