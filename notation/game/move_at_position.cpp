// Hit-testing the notation text: the move whose text (number, SAN, glyphs and markers)
// holds a position, found through the move positions the last build recorded.
#include <algorithm>

#include "notation/game/notation.h"

namespace {

bool isSeparator(char c) {
    switch (c) {
        case ' ': case '\r': case '\n': case '(': case ')': case '[': case ']': case '{': case '}': case ';':
            return true;
        default:
            return false;
    }
}

// True when the 0-based index lies inside a comment (its braces included) or just after
// its "{"; entries hold the 1-based "{" position and the comment's length.
bool inComment(const std::vector<std::pair<std::int32_t, std::int32_t>>& entries, std::int32_t index) {
    const auto after = std::upper_bound(entries.begin(), entries.end(), index + 1,
                                        [](std::int32_t p, const auto& entry) { return p < entry.first; });
    if (after == entries.begin()) return false;
    const auto& [open, length] = *std::prev(after);
    return index + 1 < open + length;
}

}  // namespace

PBaum TNotation::NodeAtPosition(std::int32_t p) const {
    const std::int32_t size = static_cast<std::int32_t>(NotationText.size());
    if (p < 1 || p > size || p <= HeadlineLength || inComment(CommentEntries, p - 1)) return nullptr;
    std::int32_t index = p - 1;
    while (index < size && isSeparator(NotationText[static_cast<std::size_t>(index)])) {
        if (NotationText[static_cast<std::size_t>(index)] == '{') return nullptr;
        ++index;
    }
    const std::int32_t position = index + 1;
    const auto after = std::upper_bound(LayoutNodes.begin(), LayoutNodes.end(), position,
                                        [](std::int32_t at, const TBaum* node) { return at < node->LayoutStart; });
    if (after == LayoutNodes.begin()) return nullptr;
    const PBaum node = *std::prev(after);
    return position < node->LayoutStart + node->LayoutLength ? node : nullptr;
}

void TNotation::GoToNode(PBaum node) {
    std::vector<PBaum> path;
    for (PBaum at = node; at != nullptr; at = Parent(at)) path.push_back(at);
    CurrentBoard = StartPosition;
    CurrentZug = StartZug;
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        CurrentZug = (*at)->Zug;
        MakeZug();
    }
    CurrentNode = node;
    CurrentInMainLine = OnMainLine(node);
}

bool TNotation::MoveAtPosition(std::int32_t p) {
    const PBaum node = NodeAtPosition(p);
    if (node == nullptr) return false;
    GoToNode(node);
    ScrollToCurrent();
    return true;
}
