#include "app/desktop/single_instance.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

#include "app/desktop/command_line.h"

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr qint64 largestMessage = 1 << 20;  // far beyond any command line
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_0;

QByteArray Encode(const QStringList& arguments) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream << arguments;
    return bytes;
}

bool Decode(const QByteArray& bytes, QStringList& arguments) {
    QDataStream stream(bytes);
    stream.setVersion(streamVersion);
    stream >> arguments;
    return stream.status() == QDataStream::Ok;
}

}  // namespace

TSingleInstance::TSingleInstance(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &TSingleInstance::Accept);
}

QString TSingleInstance::ServerName() {
    // The runtime folder belongs to the user alone; the temporary folder is the fallback,
    // with the user's id in the name.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        return QDir(runtime).filePath(QStringLiteral("veltrano-instance"));
    }
    return QDir(QDir::tempPath()).filePath(QStringLiteral("veltrano-instance-%1").arg(getuid()));
}

bool TSingleInstance::Claim(const QStringList& arguments) {
    if (HandOver(arguments)) {
        return false;
    }
    if (Listen()) {
        return true;
    }
    // Another start may have begun listening in the meantime.
    if (server_.serverError() == QAbstractSocket::AddressInUseError && HandOver(arguments)) {
        return false;
    }
    // A socket left behind by an instance that ended abruptly.
    QLocalServer::removeServer(ServerName());
    if (!Listen()) {
        qWarning("veltrano: cannot listen for later starts: %s", qPrintable(server_.errorString()));
    }
    return true;
}

bool TSingleInstance::HandOver(const QStringList& arguments) const {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(connectTimeoutMs)) {
        return false;
    }
    socket.write(Encode(ArgumentsForHandOver(arguments)));
    const bool written = socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(connectTimeoutMs);
    }
    return written;
}

bool TSingleInstance::Listen() {
    return server_.listen(ServerName());
}

void TSingleInstance::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        pending_.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Finish(socket); });
        if (socket->state() != QLocalSocket::ConnectedState) {
            Read(socket);
            Finish(socket);
        }
    }
}

void TSingleInstance::Read(QLocalSocket* socket) {
    auto found = pending_.find(socket);
    if (found == pending_.end()) {
        return;
    }
    found->append(socket->readAll());
    if (found->size() > largestMessage) {
        pending_.erase(found);
        socket->abort();
        socket->deleteLater();
    }
}

void TSingleInstance::Finish(QLocalSocket* socket) {
    auto found = pending_.find(socket);
    if (found == pending_.end()) {
        return;
    }
    found->append(socket->readAll());
    const QByteArray bytes = *found;
    pending_.erase(found);
    socket->deleteLater();
    QStringList arguments;
    if (Decode(bytes, arguments)) {
        emit ArgumentsReceived(arguments);
    }
}
