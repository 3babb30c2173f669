#pragma once
// Whether the en-passant square of a position is of any use to the side to move.

#include <cstdint>

#include "rules/types.h"

// zug.EnPassantSquare when a pawn of zug.SideToMove can legally take there, else 0.
// Positions that differ only by an unusable en-passant square are the same position.
std::int32_t CapturableEnPassantSquare(const TSchachbrett& board, const TZug& zug);
