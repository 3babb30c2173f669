#pragma once
// Keeps one running instance per user: a later start hands its arguments to the running
// one over a local socket in the user's private runtime folder, and ends.

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(QObject* parent = nullptr);

    // The socket's full name for this user.
    static QString ServerName();

    // True when this process is the running instance and now listens; false when the
    // arguments went to an instance that was already running.
    bool Claim(const QStringList& arguments);

signals:
    void ArgumentsReceived(const QStringList& arguments);

private:
    bool HandOver(const QStringList& arguments) const;
    bool Listen();
    void Accept();
    void Read(QLocalSocket* socket);
    void Finish(QLocalSocket* socket);

    QLocalServer server_;
    QHash<QLocalSocket*, QByteArray> pending_;
};
