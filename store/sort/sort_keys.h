#pragma once
// The game list's twelve sort keys and the text each game is sorted by. Numbers are
// written with five digits so that comparing texts byte by byte compares them as numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/sort/sort_key_list.h"
#include "store/tags/event_data.h"

enum class TSortKey : int {
    FileOrder = 0, White, Black, Event, Annotator, Site, Result, ECO, Year, WhiteElo, BlackElo, MoveCount
};
constexpr int SortKeyCount = 12;

// "file", "white", "black", "event", "annotator", "site", "result", "eco", "year",
// "whiteelo", "blackelo", "movecount".
std::string_view SortKeyName(TSortKey key);
// The key of a name (case-insensitive) or of its number; false when there is none.
bool SortKeyFromName(std::string_view name, TSortKey& key);

// The "[" + tag name + " " prefix of the tag a key is read from ("" for file order).
std::string_view SortKeyTagPrefix(TSortKey key);
std::string SortKeyText(const TEventData& header, TSortKey key);
// Adds the key's field of the header to keys, a number as a number.
void AddSortKey(TSortKeyList& keys, const TEventData& header, TSortKey key);
