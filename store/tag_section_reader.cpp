#include "store/tag_section_reader.h"


#include "store/text_trim.h"

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool Wanted(std::string_view line, std::span<const std::string_view> onlyTags) {
    if (onlyTags.empty()) return true;
    for (const std::string_view prefix : onlyTags)
        if (StartsWithUpperCased(line, prefix)) return true;
    return false;
}

}  // namespace

bool StartsWithUpperCased(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (UpperAscii(line[i]) != prefix[i]) return false;
    return true;
}

std::size_t ParseTagSection(std::string_view gameText, TEventData& data, std::span<const std::string_view> onlyTags) {
    for (std::size_t pos = 0; pos < gameText.size();) {
        const std::string_view line = TrimBlanks(NextLine(gameText, pos));
        if (line.empty() || line.front() != '[') return pos;
        if (Wanted(line, onlyTags)) ParseTagLine(data, line);
    }
    return std::string_view::npos;
}

std::size_t TagSectionEnd(std::string_view gameText) {
    for (std::size_t pos = 0; pos < gameText.size();) {
        const std::string_view line = TrimBlanks(NextLine(gameText, pos));
        if (line.empty() || line.front() != '[') return pos;
    }
    return std::string_view::npos;
}
