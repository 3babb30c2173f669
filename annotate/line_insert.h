#pragma once
// An engine's line put into the game at the cursor: the moves the game already has are
// followed, the first new one opens a variation (or, at a line's end, continues it) and
// the rest follow it; the comment goes after the last new move.

#include <string>
#include <vector>

#include "notation/game/notation.h"

// moves: coordinates from the current position ("e2e4", "e7e8q"). The cursor is back
// where it was afterwards. Returns how many moves were added; none when the game holds
// the whole line already or its first new move is illegal (a later illegal move ends it).
int InsertEngineLine(TNotation& game, const std::vector<std::string>& moves, const std::string& comment);

// The engine's score as the line's comment: "+0.35/18" (White's view, depth).
std::string LineComment(const std::string& score, int depth);
