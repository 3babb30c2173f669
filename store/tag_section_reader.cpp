#include "store/tag_section_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "store/text_trim.h"

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

// The line's tag name is upper-cased once and then matched by length first.
bool TagLineWanted(std::string_view line, std::span<const std::string_view> onlyTags) {
    if (onlyTags.empty()) return true;
    char name[32];
    std::size_t length = 0;
    for (std::size_t i = 1; i < line.size() && line[i] != ' '; ++i) {
        if (length == sizeof name) return false;
        name[length++] = UpperAscii(line[i]);
    }
    if (length == 0 || length + 1 >= line.size()) return false;  // no name, or no blank after it
    // Names are short: a plain loop beats a library call per tag line.
    for (const std::string_view prefix : onlyTags) {
        if (prefix.size() != length + 2) continue;
        std::size_t i = 0;
        while (i < length && prefix[i + 1] == name[i]) ++i;
        if (i == length) return true;
    }
    return false;
}

namespace {

// The high bit of each zero byte of word is set; bits above the lowest zero byte may be
// set wrongly, the lowest one is exact.
std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
}

// The first LF, CR or zero byte from pos on (the size when there is none), looked for
// eight bytes at a time: tag lines are short, a library call per line costs more.
std::size_t LineEnd(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t lineFeeds = 0x0A0A0A0A0A0A0A0Aull, carriageReturns = 0x0D0D0D0D0D0D0D0Dull;
    for (; pos + 8 <= text.size(); pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, 8);
        const std::uint64_t found = ZeroBytes(word) | ZeroBytes(word ^ lineFeeds) | ZeroBytes(word ^ carriageReturns);
        if (found == 0) continue;
        // In memory order the first byte is the lowest one.
        if constexpr (std::endian::native == std::endian::little) return pos + std::size_t(std::countr_zero(found) / 8);
        break;
    }
    while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r' && text[pos] != '\0') ++pos;
    return pos;
}

}  // namespace

bool StartsWithUpperCased(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (UpperAscii(line[i]) != prefix[i]) return false;
    return true;
}

std::size_t ParseTagSection(std::string_view gameText, TEventData& data, std::span<const std::string_view> onlyTags) {
    const std::size_t size = gameText.size();
    for (std::size_t pos = 0; pos < size;) {
        // One pass finds the line's end: LF, CR LF, a lone CR, or a zero byte, where a
        // game's text ends.
        const std::size_t end = LineEnd(gameText, pos);
        const std::string_view line = TrimBlanks(gameText.substr(pos, end - pos));
        const bool zero = end < size && gameText[end] == '\0';
        pos = end;
        if (pos < size && gameText[pos] == '\r') ++pos;
        if (pos < size && gameText[pos] == '\n') ++pos;
        if (line.empty() || line.front() != '[') return zero ? end : pos;
        if (TagLineWanted(line, onlyTags)) ParseTagLine(data, line);
        if (zero) return end;
    }
    return std::string_view::npos;
}

bool ReadRowTags(std::string_view head, bool whole, TEventData& header, std::span<const std::string_view> onlyTags) {
    // A zero byte ends a game's text; the tag section's reading stops at one.
    head = TrimBlanks(head);
    if (!head.empty() && head.front() == '\0') {
        head = {};
        whole = true;
    }
    ResetEventData(header);
    if (head.empty() && whole) {
        header.White = "Error";
        header.Black = "...";
        return true;
    }
    return ParseTagSection(head, header, onlyTags) != std::string_view::npos || whole;
}
