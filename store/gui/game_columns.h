#pragma once
// The game list's columns: the six shown from the start (number, White, Black, Event and
// Site, year, Result) and those the player may add from the header's menu. Each column
// sorts by one of the list's keys, except Round, which has none.

#include <QString>
#include <cstdint>
#include <optional>

#include "store/sort/sort_keys.h"
#include "store/tags/event_data.h"

enum class TGameColumn : int {
    Number, White, Black, EventSite, Year, Result, ECO, Date, Round, WhiteElo, BlackElo, Moves, Note
};
inline constexpr int GameColumnCount = 13;
inline constexpr int DefaultColumnCount = 6;  // the columns shown until the player adds more

struct TGameColumnInfo {
    const char* Caption;
    std::optional<TSortKey> Key;
    bool Bold;
    bool Number;  // right-aligned
    int DefaultWidth;
    const char* WidestValue;  // a usual value that must show whole ("" for names and texts)
};

const TGameColumnInfo& GameColumnInfo(TGameColumn column);

// What a row shows in the column: the game's number is its place in the file (entry + 1);
// an empty, missing or zero value shows nothing. The note comes from the list's filter.
QString GameCellText(TGameColumn column, const TEventData& header, std::int64_t entry, const QString& note = {});
