#include "engine/engine_score.h"

#include <cstdlib>

namespace {

constexpr const char* kMinus = "\u2212";

}  // namespace

std::string PawnScoreText(long long centipawns) {
    const long long size = std::llabs(centipawns);
    const long long hundredths = size % 100;
    std::string text = centipawns > 0 ? "+" : centipawns < 0 ? kMinus : "";
    text += std::to_string(size / 100) + "." + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
    return text;
}

std::string MateScoreText(long long moves) { return std::string("#") + (moves < 0 ? kMinus : "") + std::to_string(std::llabs(moves)); }
