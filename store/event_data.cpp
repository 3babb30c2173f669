// Resetting the header record.
#include "store/event_data.h"

void ResetEventData(TEventData& data) {
    std::vector<std::string>* otherTags = data.OtherTags;
    const bool deleted = data.Deleted;
    data = TEventData{};
    data.OtherTags = otherTags;
    data.Deleted = deleted;
    if (otherTags) otherTags->clear();
}
