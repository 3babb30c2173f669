// The recursive alpha-beta search below the root.
#include "search/evaluation.h"
#include "search/make_move.h"
#include "search/minimax.h"
#include "search/move_generator.h"

namespace search {

namespace {

constexpr int LastPly = 30;           // a line ends here with the static value
constexpr int CaptureHorizon = -5;    // captures are followed six plies past the horizon
constexpr int ExtensionReach = 3;     // extensions stop three plies past the iteration depth

}  // namespace

std::int32_t TMiniMax::searchNode(std::int32_t alpha, std::int32_t beta, int depth) {
    TSearchBoard& sb = *sb_;
    const int ply = sb.Ply;
    ++nodes_;
    pvTable_[ply].Length = 0;
    const TStaticValue value = Evaluate(sb, alpha, beta);
    const std::int32_t standPat = value.Score;
    if (value.InCheck) {
        if (depth + ply <= iterationDepth_ + ExtensionReach) ++depth;
    } else if (ply >= 2 && sb.LastTo[ply] == sb.LastTo[ply - 1] && standPat >= alpha - 150 &&
               standPat <= beta + 150 && depth + ply < iterationDepth_ + ExtensionReach) {
        ++depth;  // a recapture
    }
    if (!quiet_ && !NoPumping && OnIdle) OnIdle();
    if (stop_.load(std::memory_order_relaxed) || depth < CaptureHorizon || standPat == MateScore - ply ||
        ply >= LastPly || (standPat >= beta && int(value.InCheck) + depth <= 1))
        return standPat;

    const TOrderingHints hints{ply < principal_.Length ? &principal_.Moves[ply] : nullptr, &killers_[ply][0],
                               &killers_[ply][1]};
    if (!GenerateMoves(sb, depth > 0, hints)) {
        reportOverflow();
        return standPat;
    }
    const std::int32_t mated = ply - (MateScore - 1);
    const bool noMoves = MoveCount(sb) == 0;
    std::int32_t best = depth <= 0 ? standPat : -MateScore;
    for (int index = SelectMove(sb); index >= 0; index = SelectMove(sb)) {
        const TMoveEntry move = sb.Stack[index];
        MakeMove(sb, move);
        const std::int32_t score = -searchNode(-beta, -alpha, depth - 1);
        UnmakeMove(sb);
        if (score <= best) continue;
        best = score;
        const bool illegal = score == mated;  // the mover's king was left en prise: not part of any line
        if (best >= beta) {
            if (depth > 0 && !illegal) updateLine(move);
            killers_[ply][1] = killers_[ply][0];
            killers_[ply][0] = move;
            break;
        }
        if (best > alpha) {
            if (depth > 0 && !illegal) updateLine(move);
            alpha = best;
        }
    }
    // A full-width node without a single move has no legal move either.
    if (depth > 0 && noMoves) best = mated;
    if (best == mated && !value.InCheck) return 0;  // stalemate
    return best;
}

void TMiniMax::updateLine(const TMoveEntry& move) {
    const int ply = sb_->Ply;
    TLine& line = pvTable_[ply];
    const TLine& rest = pvTable_[ply + 1];
    line.Moves[0] = move;
    for (int i = 0; i < rest.Length; ++i) line.Moves[i + 1] = rest.Moves[i];
    line.Length = rest.Length + 1;
}

void TMiniMax::reportOverflow() {
    if (overflowReported_) return;
    overflowReported_ = true;
    lines_.emplace_back("ERROR: Zugstapel Ueberlauf");
    if (!quiet_) trace();
    status_ = StatusNoMove;
    stop_ = true;
}

}  // namespace search
