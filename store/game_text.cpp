#include "store/game_text.h"

#include "store/text_trim.h"

std::string ComposeGameText(std::string_view text, TWriteKind kind, std::int64_t entryCount, bool replacingLast) {
    const std::string game(TrimBlanks(text));
    if (entryCount == 0) return game;
    switch (kind) {
    case TWriteKind::Append: return std::string(GameSeparator) + game;
    case TWriteKind::Insert: return game + std::string(GameSeparator);
    case TWriteKind::Replace:
        return replacingLast || entryCount == 1 ? game : game + std::string(GameSeparator);
    }
    return game;
}
