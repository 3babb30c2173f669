// Sorting the game list's rows by a header key, with progress and cancel.
#include "rules/squares.h"
#include "store/game_list.h"
#include "store/key_quicksort.h"
#include "store/tag_section_reader.h"
#include "store/text_trim.h"

// The key of one game, read from its tag lines without copying the game or parsing the
// tags the key does not need; the same value as its full header would give. Of a PGN
// file only the head of the game that can hold its tag section is read.
void TGameList::AddSortKeyOf(std::int64_t entry, TSortKey key, TEventData& scratch, TSortKeyList& keys) {
    constexpr std::int64_t TagSectionLimit = 1 << 20;
    std::string_view text;
    bool deleted = false, complete = false;
    if (!GameHead(entry, TagSectionLimit, text, complete) && !GameView(entry, text, deleted)) text = {};
    text = TrimBlanks(text);
    ResetSortKeyField(scratch, key);
    if (text.empty() || text.front() == '\0') {
        scratch.White = "Error";
        scratch.Black = "...";
        return AddSortKey(keys, scratch, key);
    }
    const std::string_view prefix = SortKeyTagPrefix(key);
    for (std::size_t pos = 0; pos < text.size();) {
        std::string_view line = NextLine(text, pos);
        const std::size_t zero = line.find('\0');
        if (zero != std::string_view::npos) {
            line = line.substr(0, zero);  // a game's text ends at a zero byte
            pos = text.size();
        }
        const std::string_view tag = TrimBlanks(line);
        if (tag.empty() || tag.front() != '[') break;
        if (StartsWithUpperCased(tag, prefix)) ParseTagLine(scratch, tag);
    }
    AddSortKey(keys, scratch, key);
}

bool TGameList::SortStep() {
    const int percent = Percent(++stepsDone_, stepsTotal_);
    if (percent == lastPercent_) return true;
    lastPercent_ = percent;
    return Trace(percent, TCancelMode::cmNoCancel);
}

void TGameList::SortBy(TSortKey key) {
    TEventData scratch;
    SortWith(key, [&](std::int64_t entry, TSortKeyList& keys) { AddSortKeyOf(entry, key, scratch, keys); });
}

void TGameList::SortBy(TSortKey key, const TSortKeyList& entryKeys) {
    SortWith(key, [&](std::int64_t entry, TSortKeyList& keys) {
        if (entry >= 0 && std::size_t(entry) < entryKeys.Size()) keys.AddFrom(entryKeys, std::size_t(entry));
        else keys.AddNone();
    });
}

void TGameList::SortWith(TSortKey key, const TAddKey& addKey) {
    if (Busy() || !FileOpen() || RowCount() == 0) return;
    busy_ = true;
    stepsDone_ = 0;
    lastPercent_ = -1;
    if (key != sortKey_)
        SortByNewKey(key, addKey);
    else if (key != TSortKey::FileOrder)
        ReverseRows();
    busy_ = false;
    Trace(0, TCancelMode::cmCancelDenied);
}

// Every row goes back to file order first, so equal keys keep no trace of an earlier sort.
void TGameList::SortByNewKey(TSortKey key, const TAddKey& addKey) {
    sortKey_ = key;
    rows_.BackToFileOrder();
    if (key == TSortKey::FileOrder) return;
    const std::int64_t rowCount = RowCount();
    stepsTotal_ = 2 * rowCount;
    TSortKeyList keys;
    keys.Reserve(static_cast<std::size_t>(rowCount));
    for (std::int64_t row = 0; row < rowCount; ++row) {
        addKey(EntryOfRow(row), keys);
        if (!SortStep()) return;
    }
    QuickSortKeys(keys, rows_.StartOrder(), [this] { return SortStep(); });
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
