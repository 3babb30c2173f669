#include "store/tag_selection.h"

#include <algorithm>

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::size_t LetterIndex(char c) { return static_cast<unsigned char>(UpperAscii(c)); }

}  // namespace

TTagSelection::TTagSelection(std::span<const std::string_view> prefixes) {
    firstOfLetter_.fill(-1);
    for (const std::string_view prefix : prefixes) {
        if (prefix.size() < 3 || prefix.front() != '[' || prefix.back() != ' ') continue;
        const std::string name(prefix.substr(1, prefix.size() - 2));
        if (name.find(' ') != std::string::npos) continue;
        const bool chosen = std::any_of(chosen_.begin(), chosen_.end(), [&](const TChosen& c) { return c.name == name; });
        if (chosen) continue;
        // Chained in front of the earlier names of its letter: the order does not matter,
        // two chosen names never match the same line.
        int& first = firstOfLetter_[static_cast<unsigned char>(name[0])];
        chosen_.push_back({name, KnownTagIndex(name), first});
        first = static_cast<int>(chosen_.size() - 1);
    }
}

// The first letter and the blank after a chosen name rule out nearly every other line
// before the whole name is compared.
void TTagSelection::Read(TEventData& data, std::string_view line) const {
    if (line.size() < 2) return;
    for (int index = firstOfLetter_[LetterIndex(line[1])]; index >= 0;) {
        const TChosen& chosen = chosen_[static_cast<std::size_t>(index)];
        index = chosen.next;
        const std::size_t length = chosen.name.size();
        if (line.size() <= length + 1 || line[length + 1] != ' ') continue;
        std::size_t i = 1;
        while (i < length && UpperAscii(line[i + 1]) == chosen.name[i]) ++i;
        if (i < length) continue;
        if (chosen.known >= 0) ReadKnownTag(data, chosen.known, line);
        else ParseTagLine(data, line);
        return;
    }
}

void TTagSelection::Reset(TEventData& data) const {
    for (const TChosen& chosen : chosen_) {
        if (chosen.known >= 0) ResetKnownTag(data, chosen.known);
        else if (data.OtherTags) data.OtherTags->clear();
    }
}
