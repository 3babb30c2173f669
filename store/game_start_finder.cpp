#include "store/game_start_finder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::string_view firstStart = "[Event ";
constexpr std::string_view lineStart = "\n[Event ";

// Position of the "\n" of the next "\n[Event " at or after from. A search for the rarer "["
// skips most of the text at memchr speed.
std::size_t FindLineStart(std::string_view text, std::size_t from) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin + std::min(from + 1, text.size());
    while (true) {
        p = static_cast<const char*>(std::memchr(p, '[', static_cast<std::size_t>(end - p)));
        if (!p) return std::string_view::npos;
        if (static_cast<std::size_t>(end - p) < firstStart.size()) return std::string_view::npos;
        if (p[-1] == '\n' && std::memcmp(p, firstStart.data(), firstStart.size()) == 0)
            return static_cast<std::size_t>(p - 1 - begin);
        ++p;
    }
}

}  // namespace

void TGameStartFinder::Feed(std::string_view block, std::int64_t blockStart, const TStartFound& startFound) {
    FindAcrossEdge(block, blockStart, startFound);
    FindInside(block, 0, blockStart, startFound);
    KeepTail(block);
}

void TGameStartFinder::FindAcrossEdge(std::string_view block, std::int64_t blockStart, const TStartFound& startFound) {
    const std::string_view needle = firstFound_ ? lineStart : firstStart;
    const std::size_t fromTail = std::min(tailLength_, needle.size() - 1);
    std::string window(tail_ + tailLength_ - fromTail, fromTail);
    window.append(block.substr(0, needle.size() - 1));
    const std::size_t found = window.find(needle);
    // Matches that lie wholly inside the block are found there.
    if (found == std::string::npos || found >= fromTail) return;
    const std::int64_t offset = blockStart - static_cast<std::int64_t>(fromTail - found);
    startFound(firstFound_ ? offset + 1 : offset);
    firstFound_ = true;
}

void TGameStartFinder::FindInside(std::string_view block, std::size_t from, std::int64_t blockStart, const TStartFound& startFound) {
    if (!firstFound_) {
        const std::size_t first = block.find(firstStart, from);
        if (first == std::string_view::npos) return;
        startFound(blockStart + static_cast<std::int64_t>(first));
        firstFound_ = true;
        from = first + 1;
    }
    for (std::size_t found = FindLineStart(block, from); found != std::string_view::npos;
         found = FindLineStart(block, found + 1))
        startFound(blockStart + static_cast<std::int64_t>(found) + 1);
}

void TGameStartFinder::KeepTail(std::string_view block) {
    std::string joined(tail_, tailLength_);
    joined.append(block.substr(block.size() - std::min(block.size(), sizeof tail_)));
    tailLength_ = std::min(joined.size(), sizeof tail_ - 1);
    std::memcpy(tail_, joined.data() + joined.size() - tailLength_, tailLength_);
}
