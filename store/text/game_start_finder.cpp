#include "store/text/game_start_finder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::string_view eventStart = "[Event ";

// The reader ends a line at LF, CR LF or a lone CR: a game starts after any of them.
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Position of the line end in front of the next "[Event " that begins a line, looking at
// starts after from. A search for the rarer "[" skips most of the text at memchr speed.
std::size_t FindLineStart(std::string_view text, std::size_t from) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin + std::min(from + 1, text.size());
    while (true) {
        p = static_cast<const char*>(std::memchr(p, '[', static_cast<std::size_t>(end - p)));
        if (!p) return std::string_view::npos;
        if (static_cast<std::size_t>(end - p) < eventStart.size()) return std::string_view::npos;
        if (IsLineBreak(p[-1]) && std::memcmp(p, eventStart.data(), eventStart.size()) == 0)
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

// The starts whose "[" lies in the kept tail, and a line start whose "[" is the block's
// first byte: the search inside the block sees neither.
void TGameStartFinder::FindAcrossEdge(std::string_view block, std::int64_t blockStart, const TStartFound& startFound) {
    const std::size_t fromTail = tailLength_;
    std::string window(tail_, tailLength_);
    window.append(block.substr(0, eventStart.size()));
    for (std::size_t found = window.find(eventStart); found != std::string::npos && found <= fromTail;
         found = window.find(eventStart, found + 1)) {
        const bool start = firstFound_ ? found > 0 && IsLineBreak(window[found - 1]) : found < fromTail;
        if (!start) continue;
        startFound(blockStart - static_cast<std::int64_t>(fromTail - found));
        firstFound_ = true;
    }
}

void TGameStartFinder::FindInside(std::string_view block, std::size_t from, std::int64_t blockStart, const TStartFound& startFound) {
    if (!firstFound_) {
        const std::size_t first = block.find(eventStart, from);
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
