#include "store/tag_section_reader.h"

#include <string>

#include "store/text_trim.h"

std::size_t ParseTagSection(std::string_view gameText, TEventData& data) {
    std::size_t lineStart = 0;
    while (lineStart < gameText.size()) {
        const std::size_t lineEnd = gameText.find('\n', lineStart);
        const std::size_t next = lineEnd == std::string_view::npos ? gameText.size() : lineEnd + 1;
        const std::string_view line = TrimBlanks(gameText.substr(lineStart, next - lineStart));
        if (line.empty() || line.front() != '[') return next;
        ParseTagLine(data, std::string(line));
        lineStart = next;
    }
    return std::string_view::npos;
}
