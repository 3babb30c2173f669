#pragma once
// One line of a game list as "games" and "find" print it: number, White, Black,
// Event/Site, year and Result, tab separated.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "store/tags/event_data.h"

namespace cli {

// The tags a line shows, as read from the game's tag section.
inline std::vector<std::string_view> RowLineTags() {
    return {"[EVENT ", "[SITE ", "[DATE ", "[WHITE ", "[BLACK ", "[RESULT "};
}

// A line's fields, viewed where they lie (a list's header, a cached index).
struct TRowLine {
    std::string_view white, black, event, site, result;
    std::uint16_t year = 0;
    bool deleted = false;
};

inline TRowLine RowLineOf(const TEventData& h) {
    return {h.White, h.Black, h.Event, h.Site, h.Result, std::uint16_t(h.Year), h.Deleted};
}

// Room enough for the line: its fields, the numbers and the separators.
inline std::size_t RowLineBound(const TRowLine& row) {
    return 48 + row.white.size() + row.black.size() + row.event.size() + row.site.size() + row.result.size();
}
inline std::size_t RowLineBound(const TEventData& h) { return RowLineBound(RowLineOf(h)); }

// Writes the line of the game with this 1-based number at out; returns its end.
inline char* WriteRowLine(std::int64_t number, const TRowLine& row, char* out) {
    const auto write = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
    out = std::to_chars(out, out + 20, number).ptr;
    *out++ = '\t';
    write(row.white);
    *out++ = '\t';
    write(row.black);
    *out++ = '\t';
    out = WriteEventAndSite(row.event, row.site, out);
    *out++ = '\t';
    if (row.year) out = std::to_chars(out, out + 5, row.year).ptr;
    *out++ = '\t';
    write(row.result);
    write(row.deleted ? "\tdeleted\n" : "\n");
    return out;
}
inline char* WriteRowLine(std::int64_t number, const TEventData& h, char* out) {
    return WriteRowLine(number, RowLineOf(h), out);
}

}  // namespace cli
