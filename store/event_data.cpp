// Resetting the header record.
#include "store/event_data.h"

void ResetEventData(TEventData& data) {
    // Copying from a reset record keeps the strings' buffers: no allocation per game.
    static const TEventData reset;
    std::vector<std::string>* otherTags = data.OtherTags;
    const bool deleted = data.Deleted;
    data = reset;
    data.OtherTags = otherTags;
    data.Deleted = deleted;
    if (otherTags) otherTags->clear();
}

std::string EventAndSite(const TEventData& data) {
    std::string text;
    AppendEventAndSite(data, text);
    return text;
}

void AppendEventAndSite(const TEventData& data, std::string& text) {
    const auto shown = [](std::string_view value) { return !value.empty() && value != "?"; };
    if (shown(data.Event)) text.append(data.Event);
    if (shown(data.Event) && shown(data.Site)) text.append(", ");
    if (shown(data.Site)) text.append(data.Site);
}
