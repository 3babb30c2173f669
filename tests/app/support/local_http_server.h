#pragma once
// A small HTTP server on the loopback address for the download tests: each request line
// ("GET /path") is answered by a handler, then the connection closes. An answer may
// announce more bytes than it sends (a truncated download), trickle its body out, or
// repeat it without end for as long as the client reads.

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <functional>

struct TAnswer {
    TAnswer(int status_ = 200, QByteArray body_ = {}, QByteArray extraHeaders_ = {}, qint64 announced_ = -1,
            int chunkDelayMs_ = 0)
        : status(status_), body(std::move(body_)), extraHeaders(std::move(extraHeaders_)), announced(announced_),
          chunkDelayMs(chunkDelayMs_) {}
    int status;  // 0: no answer at all
    QByteArray body;
    QByteArray extraHeaders;
    qint64 announced;  // Content-Length sent; -1: the body's size
    int chunkDelayMs;  // > 0: the body goes out in 16 pieces with this pause between them
    bool endless = false;  // the body again and again until the client hangs up
};

class TLocalServer {
public:
    explicit TLocalServer(std::function<TAnswer(const QString& path)> handler);
    // "http://127.0.0.1:PORT" + path.
    QUrl Url(const QString& path) const;
    QString Base() const;
    int Requests() const { return paths_.size(); }
    const QStringList& Paths() const { return paths_; }

private:
    void Answer(class QTcpSocket& socket);
    static void SendEndlessly(class QTcpSocket& socket, const QByteArray& piece);

    QTcpServer server_;
    std::function<TAnswer(const QString&)> handler_;
    QStringList paths_;
};
