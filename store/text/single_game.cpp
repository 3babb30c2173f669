#include "store/text/single_game.h"

#include <vector>

#include "store/text/game_start_finder.h"
#include "store/text/game_text.h"
#include "store/text/text_trim.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view EventLine = "[Event \"?\"]\r\n";
constexpr std::string_view EventStart = "[Event ";

std::vector<std::int64_t> GameStarts(std::string_view text) {
    std::vector<std::int64_t> starts;
    TGameStartFinder().Feed(text, 0, [&](std::int64_t offset) { starts.push_back(offset); });
    return starts;
}

// Where the game's Event line starts when everything before it is tag lines, else npos.
std::size_t EventLineAmongTags(std::string_view game) {
    for (std::size_t pos = 0; pos < game.size();) {
        const std::size_t lineStart = pos;
        const std::string_view line = TrimBlanks(NextLine(game, pos));
        if (line.empty() || line.front() != '[') return std::string_view::npos;
        if (line.substr(0, EventStart.size()) == EventStart && game[lineStart] == '[') return lineStart;
    }
    return std::string_view::npos;
}

// The Event line moved or added in front, where the index looks for a game's start.
std::string WithEventFirst(std::string_view game) {
    if (game.substr(0, EventStart.size()) == EventStart) return std::string(game);
    const std::size_t eventAt = EventLineAmongTags(game);
    if (eventAt == std::string_view::npos) {
        // Tags without an Event tag get one; moves without tags get a tag section.
        return std::string(EventLine) + (game.front() == '[' ? "" : "\r\n") + std::string(game);
    }
    std::size_t end = eventAt;
    const std::string_view line = NextLine(game, end);
    std::string moved = std::string(line) + "\r\n";
    moved.append(game.substr(0, eventAt)).append(game.substr(end));
    return moved;
}

}  // namespace

bool PrepareSingleGame(std::string_view text, std::string& game, std::string& why) {
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
    if (text.find('\0') != std::string_view::npos) {
        why = "the game text holds zero bytes (it is no PGN text)";
        return false;
    }
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty()) {
        why = "the game text holds no game";
        return false;
    }
    // Moving the Event line up may leave the tag lines behind it at the end.
    game = std::string(TrimBlanks(WithEventFirst(trimmed)));
    // One start where the game begins, whether it ends up first in a file or after others.
    const std::string afterAnother = std::string(EventLine) + std::string(GameSeparator) + game;
    const auto alone = GameStarts(game);
    const auto behind = GameStarts(afterAnother);
    if (alone.size() == 1 && alone[0] == 0 && behind.size() == 2) return true;
    why = "the game text holds more than one game (one game at a time)";
    return false;
}
