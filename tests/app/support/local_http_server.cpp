/*
 * Each accepted connection is answered once its request header has arrived. The handler picks the
 * answer from the path, which is recorded. The body then goes out at once, is trickled by timers,
 * or is repeated for as long as the socket stays connected.
 */
#include "tests/app/support/local_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

TLocalServer::TLocalServer(std::function<TAnswer(const QString& path)> handler) : handler_(std::move(handler)) {
    // Port 0 by default, so the system picks a free one, which Base reads back.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(*socket); });
            // Each socket is deleted once its connection is closed.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString TLocalServer::Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

QUrl TLocalServer::Url(const QString& path) const { return QUrl(Base() + path); }

void TLocalServer::Answer(QTcpSocket& socket) {
    const QByteArray request = socket.readAll();
    if (!request.contains("\r\n\r\n")) return;
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    // The path is the second word of the request line, empty if there is none.
    const QString path = QString::fromLatin1(line.value(1));
    paths_ << path;
    const TAnswer answer = handler_(path);
    if (answer.status <= 0) return;  // connected, then silent
    const bool head = line.value(0) == "HEAD";
    // An endless body announces no length unless told to: the connection's end would end it.
    const QByteArray length = answer.endless && answer.announced < 0
                                  ? QByteArray()
                                  : "Content-Length: " +
                                        QByteArray::number(answer.announced >= 0 ? answer.announced : answer.body.size()) +
                                        "\r\n";
    socket.write("HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nConnection: close\r\n" + answer.extraHeaders +
                 length + "\r\n");
    if (!head && answer.endless) {
        SendEndlessly(socket, answer.body);
        return;
    }
    if (head || answer.chunkDelayMs <= 0) {
        if (!head) socket.write(answer.body);
        socket.disconnectFromHost();
        return;
    }
    // Trickled out piece by piece, so that a download shows its progress.
    QPointer<QTcpSocket> alive(&socket);
    // A 100-byte body gives pieces of 6: timers 0 to 14 send 6 bytes each, timer 15 sends the last
    // 10, and timer 16 closes; below 16 bytes the piece is 1 and the later writes are empty.
    const qsizetype piece = std::max<qsizetype>(1, answer.body.size() / 16);
    for (int i = 0; i <= 16; ++i) {
        QTimer::singleShot(answer.chunkDelayMs * (i + 1), &socket, [alive, i, piece, body = answer.body] {
            // The socket may already be gone when a timer fires.
            if (!alive) return;
            if (i < 16) {
                alive->write(body.mid(i * piece, i == 15 ? -1 : piece));
            } else {
                alive->disconnectFromHost();
            }
        });
    }
}

// Keeps a little more than one piece queued, so that the server itself stays small.
void TLocalServer::SendEndlessly(QTcpSocket& socket, const QByteArray& piece) {
    const auto more = [&socket, piece] {
        // Tops up the queue whenever less than one piece waits, and stops once the connection is
        // no longer up.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.bytesToWrite() < piece.size())
            socket.write(piece);
    };
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, more);
    more();
}
