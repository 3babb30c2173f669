#include "app/find/header_cache_keeper.h"

#include <string>
#include <vector>

#include "store/find/header_index.h"
#include "store/find/header_index_cache.h"
#include "store/list/game_list.h"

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
    if (!index_ || list_.Busy() || !list_.FileOpen() || list_.IsPacked() || list_.ScanIncomplete() ||
        std::int64_t(index_->Size()) != list_.EntryCount())
        return;
    const std::string fileName = list_.CurrentFileName();
    // The identity first: unchanged after it, the file it names is the one the list wrote.
    const std::optional<TFileIdentity> identity = IdentityOf(fileName);
    if (!identity || list_.ChangedSinceRead()) return;
    std::vector<TGameSpan> spans;
    if (!list_.IsRecordStore()) {
        spans.reserve(list_.Index().Entries().size());
        for (const TGameEntry& entry : list_.Index().Entries()) spans.push_back({entry.StartOffset(), entry.EndOffset()});
    }
    std::vector<std::byte> payload = CachedHeadersPayload(*index_, spans);
    if (writing_.valid()) writing_.wait();
    writing_ = std::async(std::launch::async, [fileName, identity = *identity, payload = std::move(payload)] {
        SaveCachedHeadersPayload(fileName, identity, payload);
    });
}
