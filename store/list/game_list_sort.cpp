// Sorting the game list's rows by a header key, with progress and cancel.
#include <utility>

#include "rules/squares.h"
#include "store/list/game_list.h"
#include "store/sort/key_quicksort.h"
#include "store/tags/tag_section_reader.h"

// The key of one game, read from its tag lines without copying the game or parsing the
// tags the key does not need; the same value as its full header would give. Of a PGN
// file only the head of the game that can hold its tag section is read.
void TGameList::AddSortKeyOf(std::int64_t entry, TSortKey key, const TTagSelection& keyTag, TEventData& scratch,
                             TSortKeyList& keys) {
    constexpr std::int64_t TagSectionLimit = 1 << 20;
    std::string_view text;
    bool deleted = false, complete = false;
    if (!GameHead(entry, TagSectionLimit, text, complete) && !GameView(entry, text, deleted)) text = {};
    ReadRowTags(text, true, scratch, keyTag);
    AddSortKey(keys, scratch, key);
}

bool TGameList::SortStep() {
    const int percent = Percent(++stepsDone_, stepsTotal_);
    if (percent == lastPercent_) return true;
    lastPercent_ = percent;
    return Trace(percent, TCancelMode::cmNoCancel);
}

void TGameList::SortBy(TSortKey key) {
    const std::string_view prefix = SortKeyTagPrefix(key);
    const TTagSelection keyTag({&prefix, 1});
    TEventData scratch;
    SortWith(key, [&](std::int64_t entry, TSortKeyList& keys) { AddSortKeyOf(entry, key, keyTag, scratch, keys); });
}

void TGameList::SortBy(TSortKey key, TSortKeyList&& entryKeys) {
    const auto addKey = [&](std::int64_t entry, TSortKeyList& keys) {
        if (entry >= 0 && std::size_t(entry) < entryKeys.Size()) keys.AddFrom(entryKeys, std::size_t(entry));
        else keys.AddNone();
    };
    SortWith(key, addKey, &entryKeys);
}

void TGameList::SortWith(TSortKey key, const TAddKey& addKey, TSortKeyList* entryKeys) {
    if (Busy() || !FileOpen() || RowCount() == 0) return;
    busy_ = true;
    stepsDone_ = 0;
    lastPercent_ = -1;
    if (key != sortKey_)
        SortByNewKey(key, addKey, entryKeys);
    else if (key != TSortKey::FileOrder)
        ReverseRows();
    busy_ = false;
    Trace(0, TCancelMode::cmCancelDenied);
}

// Every row goes back to file order first, so equal keys keep no trace of an earlier sort.
// Keys by entry are the keys by row when each row shows the entry of its number: they are
// sorted where they are, not copied.
void TGameList::SortByNewKey(TSortKey key, const TAddKey& addKey, TSortKeyList* entryKeys) {
    sortKey_ = key;
    rows_.BackToFileOrder();
    if (key == TSortKey::FileOrder) return;
    const std::int64_t rowCount = RowCount();
    stepsTotal_ = 2 * rowCount;
    TSortKeyList keys;
    if (entryKeys && RowsAreEntries(entryKeys->Size())) {
        keys = std::move(*entryKeys);
        stepsDone_ += rowCount;
    } else {
        keys.Reserve(static_cast<std::size_t>(rowCount));
        for (std::int64_t row = 0; row < rowCount; ++row) {
            addKey(EntryOfRow(row), keys);
            if (!SortStep()) return;
        }
    }
    QuickSortKeys(keys, rows_.StartOrder(), [this] { return SortStep(); });
}

bool TGameList::RowsAreEntries(std::size_t entryCount) const {
    if (entryCount != std::size_t(RowCount())) return false;
    for (std::int64_t row = 0; row < RowCount(); ++row)
        if (EntryOfRow(row) != row) return false;
    return true;
}

void TGameList::ReverseRows() {
    if (rows_.InFileOrder()) rows_.StartOrder();
    auto& order = rows_.Order();
    stepsTotal_ = RowCount();
    for (std::size_t i = 0, j = order.size(); i + 1 < j; ++i, --j) {
        std::swap(order[i], order[j - 1]);
        if (!SortStep()) return;
    }
}
