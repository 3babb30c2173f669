#pragma once
// The two constant positions and the tests on start arrays.

#include "rules/types.h"

extern const TSchachbrett StartBoard;
extern const TSchachbrett EmptyBoard;

// Equal to StartBoard in all 120 cells.
bool IsStartPosition(const TSchachbrett& board);

// A Chess960-style start array that is not the standard one and moves king or a rook
// away from its standard square (an exchange of knights and bishops alone does not count).
bool IsShuffledStartPosition(const TSchachbrett& board);
