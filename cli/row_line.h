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

// Room enough for the line of header: its fields, the numbers and the separators.
inline std::size_t RowLineBound(const TEventData& h) {
    return 48 + h.White.size() + h.Black.size() + h.Event.size() + h.Site.size() + h.Result.size();
}

// Writes the line of the game with this 1-based number at out; returns its end.
inline char* WriteRowLine(std::int64_t number, const TEventData& h, char* out) {
    const auto write = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
    out = std::to_chars(out, out + 20, number).ptr;
    *out++ = '\t';
    write(h.White);
    *out++ = '\t';
    write(h.Black);
    *out++ = '\t';
    out = WriteEventAndSite(h, out);
    *out++ = '\t';
    if (h.Year) out = std::to_chars(out, out + 5, h.Year).ptr;
    *out++ = '\t';
    write(h.Result);
    write(h.Deleted ? "\tdeleted\n" : "\n");
    return out;
}

}  // namespace cli
