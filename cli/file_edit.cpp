#include "cli/file_edit.h"

#include <stdexcept>

#include "cli/command_table.h"
#include "cli/game_file.h"
#include "store/list/list_header_cache.h"
#include "store/packed/packed_format.h"

namespace cli {

TFileEdit::TFileEdit(const std::string& fileName, bool mayCreate) : fileName_(fileName), mayCreate_(mayCreate) {
    PrepareGameList(list_, fileName, mayCreate);
    list_.OnEntryChanged = [this](TGameList::TEntryChange change, std::int64_t entry, std::string_view text) {
        if (index_) FollowEntryChange(*index_, change, entry, text);
    };
    list_.OnEntriesRemoved = [this](std::span<const std::int64_t> entries) {
        if (index_) index_->RemoveEntries(entries);
    };
    // A record store keeps its own index, and a compressed file is never written.
    if (list_.Index().HandlesAsPGN(fileName) && !IsPackedFileName(fileName)) index_ = OpenFromHeaderCache(list_, fileName);
    if (!index_) OpenGameList(list_, fileName, mayCreate);
    HoldLock();
}

void TFileEdit::HoldLock() {
    if (!list_.HoldWriteLock()) throw std::runtime_error(list_.LastError());
    // Read again by a scan after another program's change: the cache is of the old file.
    if (!list_.PlacesGiven()) index_.reset();
}

void TFileEdit::OpenByScan() {
    index_.reset();
    list_.OpenFile("");
    OpenGameList(list_, fileName_, mayCreate_);
    HoldLock();
}

std::vector<std::int64_t> TFileEdit::Touching(const TTouched& touched) {
    if (!list_.PlacesGiven()) return touched(list_);
    std::vector<std::int64_t> entries;
    try {
        entries = touched(list_);
    } catch (const UsageError&) {
        // A row past the cache's count is told with the count a scan finds.
        OpenByScan();
        return touched(list_);
    }
    if (list_.PlacesHold(entries)) return entries;
    OpenByScan();
    return touched(list_);
}

void TFileEdit::Done() {
    if (!index_ || !list_.PlacesGiven()) return;
    if (const std::optional<TListPlaces> places = ListPlacesForCache(list_, *index_))
        SaveCachedHeaders(places->fileName, places->identity, *index_, places->spans);
}

}  // namespace cli
