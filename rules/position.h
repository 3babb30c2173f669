#pragma once
// The two constant positions and the tests on start arrays.

#include "rules/types.h"

extern const TSchachbrett StartBoard;
extern const TSchachbrett EmptyBoard;

// Equal to StartBoard in all 120 cells.
bool IsStartPosition(const TSchachbrett& board);

// The start of a game that needs no FEN: the standard array, White to move, all four
// castling rights, no en-passant square, move 1. Anything else must be written out.
bool IsStandardStart(const TSchachbrett& board, const TZug& zug, std::int32_t moveNumber);

// A Chess960-style start array that is not the standard one and moves king or a rook
// away from its standard square (an exchange of knights and bishops alone does not count).
bool IsShuffledStartPosition(const TSchachbrett& board);
