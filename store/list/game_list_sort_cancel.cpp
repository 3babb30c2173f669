// A sort that the user can cancel without losing the order the list had.
#include "store/list/game_list.h"

bool TGameList::SortByCancellable(TSortKey key) {
    const TSortKey earlierKey = sortKey_;
    const std::vector<std::int64_t> earlierOrder = rows_.Order();
    TPGNTraceEvent report = std::move(OnPGNTrace);
    bool cancelled = false;
    OnPGNTrace = [&](int percent, TCancelMode& mode) {
        if (report) report(percent, mode);
        cancelled = cancelled || mode == TCancelMode::cmCancel;
    };
    SortBy(key);
    OnPGNTrace = std::move(report);
    if (!cancelled) return true;
    sortKey_ = earlierKey;
    rows_.Order() = earlierOrder;  // empty: file order
    return false;
}
