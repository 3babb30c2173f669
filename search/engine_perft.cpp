#include "search/engine_perft.h"

#include <memory>
#include <stdexcept>

#include "search/make_move.h"
#include "search/move_generator.h"

namespace search {

namespace {

std::uint64_t countLeaves(TSearchBoard& sb, int depth) {
    if (depth == 0) return 1;
    if (!GenerateMoves(sb, true)) throw std::runtime_error("move stack overflow");
    std::uint64_t leaves = 0;
    for (int i = sb.StackStart[sb.Ply]; i < sb.StackStart[sb.Ply + 1]; ++i) {
        const TMoveEntry move = sb.Stack[i];
        if (!LeavesKingSafe(sb, move)) continue;
        if (depth == 1) {
            ++leaves;
            continue;
        }
        MakeMove(sb, move);
        leaves += countLeaves(sb, depth - 1);
        UnmakeMove(sb);
    }
    return leaves;
}

}  // namespace

std::uint64_t EnginePerft(const TSchachbrett& board, const TZug& zug, int depth, const TFischerInfo* fischer) {
    if (depth < 0 || depth > EnginePerftMaxDepth) throw std::invalid_argument("perft depth out of range");
    auto sb = std::make_unique<TSearchBoard>();
    LoadPosition(*sb, board, zug, fischer);
    return countLeaves(*sb, depth);
}

}  // namespace search
