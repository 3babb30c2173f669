#include "app/find/header_cache_keeper.h"

#include <string>
#include <vector>

#include "store/find/header_index.h"
#include "store/find/header_index_cache.h"
#include "store/list/list_header_cache.h"

THeaderCacheKeeper::THeaderCacheKeeper(TGameList& list, QObject* parent) : QObject(parent), list_(list) {
    // Right after the event that wrote: the list and its index hold the file as written.
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &THeaderCacheKeeper::Save);
}

THeaderCacheKeeper::~THeaderCacheKeeper() {
    if (writing_.valid()) writing_.wait();
}

void THeaderCacheKeeper::SetIndex(std::shared_ptr<const THeaderIndex> index) {
    // Another file's opening owns the list from now on.
    pending_.stop();
    index_ = std::move(index);
}

void THeaderCacheKeeper::FileWritten() {
    if (index_) pending_.start();
}

void THeaderCacheKeeper::Finish() {
    if (pending_.isActive()) {
        pending_.stop();
        Save();
    }
    if (writing_.valid()) writing_.wait();
}

// Only an index of the file as the list last wrote it is cached; a file another program
// changed since is left to the next opening.
void THeaderCacheKeeper::Save() {
    if (!index_) return;
    std::optional<TListPlaces> places = ListPlacesForCache(list_, *index_);
    if (!places) return;
    std::vector<std::byte> payload = CachedHeadersPayload(*index_, places->spans);
    if (writing_.valid()) writing_.wait();
    writing_ = std::async(std::launch::async, [fileName = std::move(places->fileName), identity = places->identity,
                                               payload = std::move(payload)] {
        SaveCachedHeadersPayload(fileName, identity, payload);
    });
}
