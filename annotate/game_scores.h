#pragma once
// The scores a game's comments hold for its main line ([%eval], from White's view), as
// the score graph draws them.

#include <optional>
#include <vector>

#include "engine/engine_score.h"
#include "notation/game/notation.h"

// One entry per main-line move: the score after it, none where its comment holds none.
std::vector<std::optional<TEngineScore>> MainLineScores(const TNotation& game);
// White's chance to win after each main-line move, as the graph draws it.
std::vector<std::optional<double>> MainLineWinChances(const TNotation& game);
// The main-line move's index of node; -1 for the start or a move off the main line.
int MainLineIndex(const TNotation& game, const TBaum* node);
// The main-line move of that index; null when there is none.
PBaum MainLineMove(const TNotation& game, int index);
