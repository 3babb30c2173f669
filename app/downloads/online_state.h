#pragma once
// Whether the computer is online, from the system's network information. Without a
// backend the state cannot be known and counts as online, so that the download
// commands stay usable.

#include <QObject>

class TOnlineState : public QObject {
    Q_OBJECT
public:
    explicit TOnlineState(QObject* parent = nullptr);

    bool Online() const { return online_; }
    // Replaces the system's report, for tests and for a backend that changes its mind.
    void SetOnline(bool online);

signals:
    void Changed(bool online);

private:
    bool online_ = true;
};
