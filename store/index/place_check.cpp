#include "store/index/place_check.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "store/text/game_start_finder.h"

namespace {

// The bytes of "[Event ", read past the last start so that the finder sees it whole.
constexpr std::int64_t StartTagLength = 7;
constexpr std::int64_t BlockSize = 1 << 20;
// Longer than the line ends an append puts in front of its game: not a gap of the list's.
constexpr std::int64_t LongestGap = 1 << 12;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The starts a scan finds in [0, to), compared with the entries' as they come.
bool StartsMatch(const TBinaryFile& file, std::span<const TGameEntry> entries, std::int64_t to, std::size_t expected) {
    TGameStartFinder finder;
    std::size_t found = 0;
    bool same = true;
    const auto block = std::make_unique<char[]>(std::size_t(BlockSize));
    for (std::int64_t at = 0; at < to && same;) {
        const std::int64_t count = std::min(BlockSize, to - at);
        if (!file.ReadAllAt(at, block.get(), count)) return false;
        finder.Feed(std::string_view(block.get(), std::size_t(count)), at, [&](std::int64_t start) {
            same = same && found < entries.size() && entries[found].StartOffset() == start;
            ++found;
        });
        at += count;
    }
    return same && found == expected;
}

bool GapIsLineEnds(const TBinaryFile& file, std::int64_t from, std::int64_t to) {
    if (to - from > LongestGap) return false;
    std::string bytes(std::size_t(to - from), '\0');
    return file.ReadAllAt(from, bytes.data(), to - from) && std::all_of(bytes.begin(), bytes.end(), IsLineEnd);
}

}  // namespace

bool PlacesInOrder(std::span<const TGameEntry> entries, std::int64_t fileSize) {
    if (entries.empty() || entries.back().EndOffset() != fileSize) return false;
    std::int64_t last = 0;
    for (const TGameEntry& entry : entries) {
        if (entry.StartOffset() < last) return false;
        last = entry.EndOffset();
    }
    return true;
}

bool PlacesHoldThrough(const TBinaryFile& file, std::span<const TGameEntry> entries, std::size_t through,
                       std::int64_t fileSize) {
    if (through >= entries.size() || !PlacesInOrder(entries, fileSize)) return false;
    const bool toTheEnd = through + 1 == entries.size();
    const std::int64_t to = toTheEnd ? fileSize : entries[through + 1].StartOffset() + StartTagLength;
    if (to > fileSize || !StartsMatch(file, entries, to, toTheEnd ? entries.size() : through + 2)) return false;
    for (std::size_t entry = 0; entry <= through && entry + 1 < entries.size(); ++entry) {
        const std::int64_t end = entries[entry].EndOffset(), next = entries[entry + 1].StartOffset();
        if (end != next && !GapIsLineEnds(file, end, next)) return false;
    }
    return true;
}
