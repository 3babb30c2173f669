#include "notation/history/moves_transfer.h"

#include <vector>

namespace {

struct TGameParts {
    std::vector<std::string_view> TagLines;
    std::string_view Movetext;
};

bool isStartTag(std::string_view line) { return line.starts_with("[FEN ") || line.starts_with("[SetUp "); }

// Tag lines up to the first line that is not one; the rest is the movetext.
TGameParts partsOf(std::string_view text) {
    TGameParts parts;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.starts_with('[')) break;
        parts.TagLines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    while (text.starts_with("\r\n") || text.starts_with('\n')) text.remove_prefix(text.starts_with('\n') ? 1 : 2);
    parts.Movetext = text;
    return parts;
}

}  // namespace

std::string GameWithMovesOf(std::string_view game, std::string_view other) {
    const std::string_view lineEnd = game.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const TGameParts kept = partsOf(game);
    const TGameParts taken = partsOf(other);
    std::string text;
    const auto addLine = [&](std::string_view line) { text.append(line).append(lineEnd); };
    for (const std::string_view line : kept.TagLines)
        if (!isStartTag(line) && !line.starts_with("[PlyCount ")) addLine(line);
    for (const std::string_view line : taken.TagLines)
        if (isStartTag(line)) addLine(line);
    text.append(lineEnd);
    // The movetext's own line ends become the game's.
    for (std::size_t at = 0; at < taken.Movetext.size(); ++at) {
        const char c = taken.Movetext[at];
        if (c == '\r') continue;
        if (c == '\n') text.append(lineEnd);
        else text.push_back(c);
    }
    return text;
}
