#pragma once
// The header cache of a list's file (store/find) kept beside the list, for the window and
// the command line alike: a PGN file opened from it without a scan, the index following
// the list's own writes, and what the cache is written from after them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/cache/file_identity.h"
#include "store/find/header_index.h"
#include "store/find/header_index_cache.h"
#include "store/list/game_list.h"

// Opens fileName in list at the places its cache holds, when the cache is of the file as
// it is now, and gives the cached index; null, with no file open, otherwise. The places
// are the cache's word: check the ones a change cuts at with TGameList::PlacesHold.
std::unique_ptr<THeaderIndex> OpenFromHeaderCache(TGameList& list, const std::string& fileName);

// A change the list made (TGameList::OnEntryChanged), made to the index of its file.
void FollowEntryChange(THeaderIndex& index, TGameList::TEntryChange change, std::int64_t entry,
                       std::string_view gameText);

// What the cache of the list's file is written from: its identity and, for a PGN file,
// each game's place.
struct TListPlaces {
    std::string fileName;
    TFileIdentity identity;
    std::vector<TGameSpan> spans;
};
// Only for an index of the file as the list last wrote or read it, whole: none while the
// list is busy, for a partial, packed or closed file, one another program changed since,
// or an index without one record per entry.
std::optional<TListPlaces> ListPlacesForCache(TGameList& list, const THeaderIndex& index);
