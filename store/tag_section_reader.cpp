#include "store/tag_section_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "store/tag_selection.h"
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
// sixteen or eight bytes at a time: tag lines are short, a library call per line costs more.
std::size_t LineEnd(std::string_view text, std::size_t pos) {
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n'), carriageReturn = _mm_set1_epi8('\r'), zero = _mm_setzero_si128();
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, lineFeed), _mm_cmpeq_epi8(block, carriageReturn)),
                                          _mm_cmpeq_epi8(block, zero));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (found != 0) return pos + std::size_t(std::countr_zero(found));
    }
#endif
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

// Hands each tag line of the section to readLine; returns as ParseTagSection does.
template <class ReadLine>
std::size_t ReadTagLines(std::string_view gameText, const ReadLine& readLine) {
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
        readLine(line);
        if (zero) return end;
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t ParseTagSection(std::string_view gameText, TEventData& data, std::span<const std::string_view> onlyTags) {
    if (!onlyTags.empty()) return ParseTagSection(gameText, data, TTagSelection(onlyTags));
    return ReadTagLines(gameText, [&](std::string_view line) { ParseTagLine(data, line); });
}

std::size_t ParseTagSection(std::string_view gameText, TEventData& data, const TTagSelection& tags) {
    return ReadTagLines(gameText, [&](std::string_view line) { tags.Read(data, line); });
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
