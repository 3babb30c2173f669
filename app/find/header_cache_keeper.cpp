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
// changed since is left to the next opening. Here only plain copies are taken; the
// checksums and the disk are the writer thread's, after the write before it.
void THeaderCacheKeeper::Save() {
    if (!index_) return;
    std::optional<TListPlaces> places = ListPlacesForCache(list_, *index_);
    if (!places) return;
    std::optional<TCachedHeadersBytes> bytes = CachedHeadersBytes(*index_, std::move(places->spans));
    if (!bytes) return;
    writing_ = std::async(std::launch::async, [before = std::move(writing_), fileName = std::move(places->fileName),
                                               identity = places->identity, bytes = std::move(*bytes)]() mutable {
        if (before.valid()) before.wait();
        SaveCachedHeadersBytes(fileName, identity, bytes);
    });
}
