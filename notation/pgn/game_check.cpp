#include "notation/pgn/game_check.h"

#include "notation/game/notation.h"

bool GameTextReads(const std::string& gameText, std::string& why) {
    TNotation notation;
    notation.LayoutOnLoad = false;  // only the reading counts
    if (notation.LoadGame(gameText) == 0) return true;
    why = notation.ReadErrorText();
    return false;
}
