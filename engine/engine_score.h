#pragma once
// Engine scores as the player reads them: from White's view unless the player asks for
// the side to move's, written "+1.23", "−0.45" (a true minus sign), "0.00", "#5", "#−3".

#include <string>

// Whose view a score is written from. Engines speak for the side to move.
enum class TScoreView { White, SideToMove };

// Pawns with two decimals from centipawns.
std::string PawnScoreText(long long centipawns);
// A mate in moves: positive when the view's side mates, negative when it is mated.
std::string MateScoreText(long long moves);
