/*
 * Ties a file's header cache to a TGameList: opening at cached game places instead of scanning,
 * replaying the list's entry changes onto the cached index, and gathering what is written back to
 * the cache once the list and its file agree.
 */
#include "store/list/list_header_cache.h"

std::unique_ptr<THeaderIndex> OpenFromHeaderCache(TGameList& list, const std::string& fileName) {
    std::unique_ptr<THeaderIndex> index;
    const bool opened = list.OpenPGNAtPlaces(fileName, [&] {
        std::vector<TGameEntry> entries;
        const std::optional<TFileIdentity> identity = IdentityOf(fileName);
        std::optional<TCachedHeaders> cached = identity ? LoadCachedHeaders(fileName, *identity, true, true) : std::nullopt;
        // The open gets an empty entry list when the file has no identity or the cache holds no
        // places; the index is taken only from a cache that has them.
        if (!cached || !cached->placesKnown) return entries;
        entries.reserve(cached->spans.size());
        for (const TGameSpan& span : cached->spans) entries.emplace_back(0, span.start, span.end);
        index = std::move(cached->index);
        return entries;
    });
    // A failed open gives back no index, so a non-null result means the list holds the file.
    if (!opened) index.reset();
    return index;
}

void FollowEntryChange(THeaderIndex& index, TGameList::TEntryChange change, std::int64_t entry,
                       std::string_view gameText) {
    // Negative entries change nothing; others go to the same position in the index.
    if (entry < 0) return;
    using enum TGameList::TEntryChange;
    switch (change) {
    case Inserted: index.Insert(std::size_t(entry), gameText); break;
    case Replaced: index.Replace(std::size_t(entry), gameText); break;
    case Removed: index.Remove(std::size_t(entry)); break;
    case DeletedInPlace: index.MarkDeleted(std::size_t(entry)); break;
    }
}

std::optional<TListPlaces> ListPlacesForCache(TGameList& list, const THeaderIndex& index) {
    if (list.Busy() || !list.FileOpen() || list.IsPacked() || list.ScanIncomplete() ||
        std::int64_t(index.Size()) != list.EntryCount())
        return std::nullopt;
    TListPlaces places{list.CurrentFileName(), {}, {}};
    // The identity first: unchanged after it, the file it names is the one the list holds.
    const std::optional<TFileIdentity> identity = IdentityOf(places.fileName);
    if (!identity || list.ChangedSinceRead()) return std::nullopt;
    places.identity = *identity;
    if (!list.IsRecordStore()) {
        places.spans.reserve(list.Index().Entries().size());
        for (const TGameEntry& entry : list.Index().Entries())
            places.spans.push_back({entry.StartOffset(), entry.EndOffset()});
    }
    return places;
}
