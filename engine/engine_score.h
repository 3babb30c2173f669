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

// A score from White's view: centipawns, or moves to a mate (positive: White mates).
struct TEngineScore {
    bool Mate = false;
    long long Value = 0;

    bool operator==(const TEngineScore&) const = default;
};

// The score as PawnScoreText or MateScoreText writes it, from view; blackToMove says
// whose view the side to move's is.
std::string ScoreText(TEngineScore score, TScoreView view = TScoreView::White, bool blackToMove = false);

// Centipawns for drawing: a mate counts as MateCentipawns, less the moves to it. "#0"
// (the side to move is mated) has no sign of its own: blackToMove gives it.
constexpr long long MateCentipawns = 10000;
long long ScoreCentipawns(TEngineScore score, bool blackToMove = false);

// White's chance to win in percent, as the large online servers estimate it from the
// score: 50 + 50 · (2 / (1 + exp(−0.00368208 · centipawns)) − 1); a mate is 0 or 100.
double WhiteWinPercent(TEngineScore score, bool blackToMove = false);
