/*
 * Holds one online flag fed by the default QNetworkInformation backend: the constructor reads the
 * current reachability and subscribes to later reports, and every change goes through SetOnline,
 * which emits Changed only when the flag flips.
 */
#include "app/downloads/online_state.h"

#include <QNetworkInformation>

namespace {

// Only a state that rules the Internet out counts as offline.
bool CountsAsOnline(QNetworkInformation::Reachability reachability) {
    using R = QNetworkInformation::Reachability;
    return reachability == R::Online || reachability == R::Unknown;
}

}  // namespace

TOnlineState::TOnlineState(QObject* parent) : QObject(parent) {
    // With no backend the flag keeps its initial true.
    if (!QNetworkInformation::loadDefaultBackend()) return;
    QNetworkInformation* information = QNetworkInformation::instance();
    if (information == nullptr) return;
    online_ = CountsAsOnline(information->reachability());
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) { SetOnline(CountsAsOnline(reachability)); });
}

void TOnlineState::SetOnline(bool online) {
    // A repeated report of the same state emits nothing.
    if (online == online_) return;
    online_ = online;
    emit Changed(online);
}
