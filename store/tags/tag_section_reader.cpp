#include "store/tags/tag_section_reader.h"

#include "store/tags/tag_selection.h"
#include "store/text/byte_search.h"
#include "store/text/text_trim.h"

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

// Most lines differ from every prefix in the first letter of the name, so the line is
// compared with each prefix letter by letter rather than its name cut out first.
bool TagLineWanted(std::string_view line, std::span<const std::string_view> onlyTags) {
    if (onlyTags.empty()) return true;
    for (const std::string_view prefix : onlyTags) {
        if (line.size() < prefix.size()) continue;
        std::size_t i = 0;
        while (i < prefix.size() && UpperAscii(line[i]) == prefix[i]) ++i;
        if (i == prefix.size()) return true;
    }
    return false;
}

namespace {

// The first LF, CR or zero byte from pos on (the size when there is none).
std::size_t LineEnd(std::string_view text, std::size_t pos) { return FindFirstOf3(text, pos, '\n', '\r', '\0'); }

// A tag line as it nearly always is, from "[" to "]", has no blanks to trim.
std::string_view TrimmedLine(std::string_view line) {
    return !line.empty() && line.front() == '[' && line.back() == ']' ? line : TrimBlanks(line);
}

// Hands each tag line of the section to readLine, unless readPlainLine takes the line at
// a position whole and returns the position after it (npos when it does not); returns as
// ParseTagSection does.
template <class ReadLine, class ReadPlainLine>
std::size_t ReadTagLines(std::string_view gameText, const ReadLine& readLine, const ReadPlainLine& readPlainLine) {
    const std::size_t size = gameText.size();
    for (std::size_t pos = 0; pos < size;) {
        if (const std::size_t next = readPlainLine(pos); next != std::string_view::npos) {
            pos = next;
            continue;
        }
        // One pass finds the line's end: LF, CR LF, a lone CR, or a zero byte, where a
        // game's text ends.
        const std::size_t end = LineEnd(gameText, pos);
        const std::string_view line = TrimmedLine(gameText.substr(pos, end - pos));
        const bool zero = end < size && gameText[end] == '\0';
        pos = end;
        if (pos < size && gameText[pos] == '\r') ++pos;
        if (pos < size && gameText[pos] == '\n') ++pos;
        if (line.empty() || line.front() != '[') return zero ? end : pos;
        readLine(line);
        if (zero) return end;
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t ParseTagSection(std::string_view gameText, TEventData& data, std::span<const std::string_view> onlyTags) {
    if (!onlyTags.empty()) return ParseTagSection(gameText, data, TTagSelection(onlyTags));
    return ReadTagLines(
        gameText, [&](std::string_view line) { ParseTagLine(data, line); },
        [](std::size_t) { return std::string_view::npos; });
}

std::size_t ParseTagSection(std::string_view gameText, TEventData& data, const TTagSelection& tags) {
    return ReadTagLines(
        gameText, [&](std::string_view line) { tags.Read(data, line); },
        [&](std::size_t pos) { return tags.ReadPlainLine(data, gameText, pos); });
}

namespace {

// The head's tag section read into a header whose fields were reset.
template <class ParseSection>
bool ReadResetRowTags(std::string_view head, bool whole, TEventData& header, const ParseSection& parseSection) {
    // A zero byte ends a game's text; the tag section's reading stops at one.
    head = TrimBlanks(head);
    if (!head.empty() && head.front() == '\0') {
        head = {};
        whole = true;
    }
    if (head.empty() && whole) {
        header.White = "Error";
        header.Black = "...";
        return true;
    }
    return parseSection(head) != std::string_view::npos || whole;
}

}  // namespace

bool ReadRowTags(std::string_view head, bool whole, TEventData& header, std::span<const std::string_view> onlyTags) {
    ResetEventData(header);
    return ReadResetRowTags(head, whole, header, [&](std::string_view text) { return ParseTagSection(text, header, onlyTags); });
}

bool ReadRowTags(std::string_view head, bool whole, TEventData& header, const TTagSelection& tags) {
    tags.Reset(header);
    return ReadResetRowTags(head, whole, header, [&](std::string_view text) { return ParseTagSection(text, header, tags); });
}
