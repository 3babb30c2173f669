#pragma once
// A game as undo and redo keep it: the text it writes and where its cursor stands.
// Reading the text back gives the same game, so a state is restored by reading it.

#include <cstdint>
#include <string>

#include "notation/game/notation.h"

struct TGameState {
    std::string Text;  // a game text the reader takes: what GetPGN wrote, or the text read
    std::int32_t Cursor = -1;  // CursorIndex of the current move

    bool operator==(const TGameState&) const = default;
};

// The current move's place among the game's moves, counted through the main line with
// each move's variations before the next move; -1 at the start. The same text read
// again gives the same tree, so the number finds the same move.
std::int32_t CursorIndex(const TNotation& game);
// The move of that number; null for -1 or a number past the last move.
PBaum NodeOfCursorIndex(const TNotation& game, std::int32_t index);

TGameState CaptureGameState(TNotation& game);
// Reads the state's text and puts the cursor on its move, laid out and reported through
// OnMoveChange. False when the text did not read without an error (a game read with
// one keeps what was read, as when it was first shown).
bool RestoreGameState(TNotation& game, const TGameState& state);
