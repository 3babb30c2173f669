#include "store/tag_section_reader.h"

#include <string>

#include "store/text_trim.h"

std::size_t ParseTagSection(std::string_view gameText, TEventData& data) {
    for (std::size_t pos = 0; pos < gameText.size();) {
        const std::string_view line = TrimBlanks(NextLine(gameText, pos));
        if (line.empty() || line.front() != '[') return pos;
        ParseTagLine(data, std::string(line));
    }
    return std::string_view::npos;
}
