/*
 * Formats engine scores as pawn or mate text and maps them onto a centipawn scale and onto White's
 * winning chance. Negative values use the Unicode minus sign.
 */
#include "engine/engine_score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kMinus = "\u2212";

}  // namespace

std::string PawnScoreText(long long centipawns) {
    const long long size = std::llabs(centipawns);
    const long long hundredths = size % 100;
    std::string text = centipawns > 0 ? "+" : centipawns < 0 ? kMinus : "";
    // Always two decimals: 250 gives "+2.50", -5 gives "−0.05" and 0 gives "0.00".
    text += std::to_string(size / 100) + "." + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
    return text;
}

std::string MateScoreText(long long moves) { return std::string("#") + (moves < 0 ? kMinus : "") + std::to_string(std::llabs(moves)); }

std::string ScoreText(TEngineScore score, TScoreView view, bool blackToMove) {
    // Scores are kept from White's view, so the side-to-move view flips them when Black is to
    // move.
    const long long value = view == TScoreView::SideToMove && blackToMove ? -score.Value : score.Value;
    return score.Mate ? MateScoreText(value) : PawnScoreText(value);
}

long long ScoreCentipawns(TEngineScore score, bool blackToMove) {
    if (!score.Mate) return score.Value;
    // The distance is capped at 100, so nearer mates sit closer to MateCentipawns: a mate in 3
    // gives MateCentipawns - 3.
    const long long distance = std::min(std::llabs(score.Value), 100LL);
    // Mate 0 means the side to move is mated, so it counts for White when Black is to move.
    const bool whiteMates = score.Value > 0 || (score.Value == 0 && blackToMove);
    return (whiteMates ? 1 : -1) * (MateCentipawns - distance);
}

double WhiteWinPercent(TEngineScore score, bool blackToMove) {
    if (score.Mate) return ScoreCentipawns(score, blackToMove) > 0 ? 100.0 : 0.0;
    const double centipawns = std::clamp(static_cast<double>(score.Value), -10000.0, 10000.0);
    // A logistic curve: 0 gives 50 percent, and scores are clamped to plus or minus 10000 before
    // it.
    return 50.0 + 50.0 * (2.0 / (1.0 + std::exp(-0.00368208 * centipawns)) - 1.0);
}
