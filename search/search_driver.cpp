// Iterative deepening at the root, the end-of-search verdicts and the status lines.
#include <algorithm>
#include <cstdio>

#include "search/evaluation.h"
#include "search/make_move.h"
#include "search/minimax.h"
#include "search/move_generator.h"

namespace search {

namespace {

constexpr std::int32_t AspirationHalfWidth = 100;
constexpr std::int32_t MateReportBound = 31990;  // values beyond this are reported as mates

std::string squareText(std::int32_t square) {
    if (square < SqA1 || square > SqH8 || square % 10 == 0 || square % 10 == 9) return "--";
    return {static_cast<char>('A' + square % 10 - 1), static_cast<char>('1' + square / 10 - 2)};
}

std::string pawnsText(std::int32_t centipawns) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", centipawns / 100.0);
    return text;
}

}  // namespace

void TMiniMax::runDriver(int depth) {
    TSearchBoard& sb = *sb_;
    sb.StackStart[1] = sb.StackStart[0];  // no root moves until generated
    const TStaticValue root = Evaluate(sb, -MateScore, MateScore);
    if (root.Score == MateScore) {  // the side not to move stands in check
        stop_ = true;
        return;
    }
    rootInCheck_ = root.InCheck;
    nodes_ = 0;
    principal_.Length = 0;
    for (auto& killers : killers_) killers = {};
    if (!GenerateMoves(sb, true)) reportOverflow();
    std::stable_sort(sb.Stack.begin() + sb.StackStart[0], sb.Stack.begin() + sb.StackStart[1],
                     [](const TMoveEntry& a, const TMoveEntry& b) { return a.Score > b.Score; });
    rootValue_ = -MateScore;
    for (int iteration = 1; iteration <= depth && !stop_; ++iteration) {
        iterationDepth_ = iteration;
        if (!searchFirstRootMove(iteration == 1 ? MateScore : AspirationHalfWidth)) break;
        searchOtherRootMoves();
    }
    finishDriver();
}

std::int32_t TMiniMax::searchRootMove(int index, std::int32_t alpha, std::int32_t beta) {
    MakeMove(*sb_, sb_->Stack[index]);
    const std::int32_t value = -searchNode(-beta, -alpha, iterationDepth_ - 1);
    UnmakeMove(*sb_);
    return value;
}

// The first root move sets the bound for the others; false when there is none or the
// search was stopped meanwhile (its value is then not trusted).
bool TMiniMax::searchFirstRootMove(std::int32_t halfWidth) {
    if (MoveCount(*sb_) == 0) return false;
    const std::int32_t alpha = std::max(-MateScore, rootValue_ - halfWidth);
    const std::int32_t beta = std::min(MateScore, rootValue_ + halfWidth);
    std::int32_t value = searchRootMove(0, alpha, beta);
    if (value <= alpha)
        value = searchRootMove(0, -MateScore, value);
    else if (value >= beta)
        value = searchRootMove(0, value, MateScore);
    if (stop_) return false;
    adoptRootMove(0, value);
    return true;
}

void TMiniMax::searchOtherRootMoves() {
    const int count = MoveCount(*sb_);
    for (int index = 1; index < count && !stop_; ++index) {
        const std::int32_t alpha = rootValue_;
        const std::int32_t probe = searchRootMove(index, alpha, alpha + 1);
        if (stop_ || probe <= alpha) continue;
        const std::int32_t value = searchRootMove(index, probe, MateScore);
        if (!stop_ && value > alpha) adoptRootMove(index, value);
    }
}

// The root move at index becomes the best: its line is the principal variation and it
// moves to the front of the root list, the others shifting back one place.
void TMiniMax::adoptRootMove(int index, std::int32_t value) {
    TSearchBoard& sb = *sb_;
    const int first = sb.StackStart[0];
    rootValue_ = value;
    principal_.Moves[0] = sb.Stack[first + index];
    const TLine& rest = pvTable_[1];
    for (int i = 0; i < rest.Length; ++i) principal_.Moves[i + 1] = rest.Moves[i];
    principal_.Length = rest.Length + 1;
    std::rotate(sb.Stack.begin() + first, sb.Stack.begin() + first + index, sb.Stack.begin() + first + index + 1);
    if (quiet_) return;
    writeDepthAndValue(value);
    lines_[1] = principalVariationText();
    trace();
}

void TMiniMax::finishDriver() {
    stop_ = true;
    // Stopped before the first root move was searched: there is no verdict to give.
    if (MoveCount(*sb_) > 0 && principal_.Length == 0) return;
    const std::int32_t value = rootValue_;
    const bool mayJudge = status_ != StatusNoMove;
    if (value < -(MateScore - 2)) {
        if (mayJudge) status_ = rootInCheck_ ? StatusMated : StatusStalemate;
        if (!quiet_) lines_[1] = rootInCheck_ ? "MATT!" : "PATT!";
    } else if (value >= MateReportBound) {
        const std::int32_t moves = (MateScore - value) / 2;
        if (moves == 1) {
            if (mayJudge) status_ = StatusMatesAtOnce;
            if (!quiet_) lines_[0] = "Matt";
        } else if (!quiet_) {
            lines_[0] += "  Matt in " + std::to_string(moves);
        }
    } else if (value < -(MateReportBound - 1) && !quiet_) {
        lines_[0] += "  Matt in " + std::to_string((value + MateScore - 1) / 2);
    }
    if (!quiet_) trace();
}

void TMiniMax::writeDepthAndValue(std::int32_t value) {
    const std::int32_t whiteView = sb_->Side == White ? value : -value;
    lines_[0] = std::string(English ? "Depth" : "Tiefe") + ": " + std::to_string(iterationDepth_) + "  " +
                (English ? "Value" : "Wert") + ": " + pawnsText(whiteView);
    lastFirstLine_ = lines_[0];
}

std::string TMiniMax::principalVariationText() const {
    std::string text;
    for (int i = 0; i < principal_.Length; ++i)
        text += squareText(principal_.Moves[i].From) + "-" + squareText(principal_.Moves[i].To) + " ";
    return text;
}

void TMiniMax::trace() {
    if (!OnTrace) return;
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) text += (i ? "\n" : "") + lines_[i];
    OnTrace(*this, text);
}

}  // namespace search
