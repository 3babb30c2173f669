#pragma once
// How a move changes the position and its record, as the board applies it.

#include <cstdint>

#include "rules/types.h"

// Plays from -> to on board and updates zug (which describes the position before the
// move and, afterwards, the move and the position after it). promotion is the unsigned
// piece kind chosen for a pawn reaching the last rank (Queen when 0). The move is not
// checked for legality.
void ApplyMove(TSchachbrett& board, TZug& zug, std::int32_t from, std::int32_t to, std::int32_t promotion,
               const TFischerInfo* info);
