#pragma once
// The search for the newest archive on a server, one address at a time without waiting:
// archives first, first + 1, … are asked for until one is missing. It is bounded: at
// most maxProbes addresses, each answered within timeoutMs, and a server that answers an
// archive far in the future (a proxy that answers every address) is not believed.

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

class TArchiveProbe : public QObject {
    Q_OBJECT
public:
    TArchiveProbe(QNetworkAccessManager& network, std::function<QUrl(int number)> urlOf, QObject* parent = nullptr);
    ~TArchiveProbe() override;

    void Start(int first, int maxProbes = 60, int timeoutMs = 10000);
    bool Running() const { return reply_ != nullptr; }

signals:
    // The last archive found; first - 1 when first is missing or the server is not
    // believed. believed is false when the server could not be reached or answers every
    // address: newest then says nothing about the server.
    void Finished(int newest, bool believed);

private:
    void Ask(int number);
    void Answered();

    QNetworkAccessManager& network_;
    std::function<QUrl(int)> urlOf_;
    QPointer<QNetworkReply> reply_;
    QTimer timer_;
    int first_ = 0;
    int asking_ = 0;
    int probesLeft_ = 0;
    bool askingFuture_ = false;
};
