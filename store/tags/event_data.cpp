// Resetting the header record.
#include "store/tags/event_data.h"

#include <algorithm>

void ResetEventData(TEventData& data) {
    // Copying from a reset record keeps the strings' buffers: no allocation per game.
    static const TEventData reset;
    // Deleted and the two list pointers are saved first because the assignment below overwrites
    // them with the reset record's false and null values.
    std::vector<std::string>* otherTags = data.OtherTags;
    TReadTagLines* readTagLines = data.ReadTagLines;
    const bool deleted = data.Deleted;
    data = reset;
    data.OtherTags = otherTags;
    data.ReadTagLines = readTagLines;
    data.Deleted = deleted;
    // The lists are emptied, not dropped: their owner keeps them for the next game.
    if (otherTags) otherTags->clear();
    if (readTagLines) readTagLines->Clear();
}

void TReadTagLines::Add(int index, std::string_view line) {
    // The entry takes the shared text's size before the append as the line's offset, so Line(i)
    // cuts out exactly this line.
    entries_.push_back({text_.size(), line.size(), index});
    text_.append(line);
}

void TReadTagLines::Clear() {
    text_.clear();
    entries_.clear();
}

std::string EventAndSite(const TEventData& data) {
    // Sized for Event, ", " and Site, then cut to where the writer stopped; Event "?" with Site
    // "X" gives "X".
    std::string text(data.Event.size() + 2 + data.Site.size(), ' ');
    text.resize(std::size_t(WriteEventAndSite(data, text.data()) - text.data()));
    return text;
}

char* WriteEventAndSite(const TEventData& data, char* out) { return WriteEventAndSite(data.Event, data.Site, out); }

char* WriteEventAndSite(std::string_view event, std::string_view site, char* out) {
    const auto shown = [](std::string_view value) { return !value.empty() && value != "?"; };
    const auto write = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
    if (shown(event)) write(event);
    if (shown(event) && shown(site)) write(", ");
    if (shown(site)) write(site);
    return out;
}
