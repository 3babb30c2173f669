/*
 * Tests a game's main-line positions against a target key of the chosen kind. The target key is
 * computed once by the constructor, and FirstPly computes one key for each ply.
 */
#include "positions/build/position_match.h"

#include "positions/build/main_line_replay.h"

namespace positions {

TPositionMatch::TPositionMatch(TPositionKind kind, const TSchachbrett& board, const TZug& state)
    : kind_(kind), key_(0) {
    key_ = KeyOf(board, state);
}

TPositionKey TPositionMatch::KeyOf(const TSchachbrett& board, const TZug& state) const {
    switch (kind_) {
        case TPositionKind::Material: return MaterialKey(board);
        case TPositionKind::Pawns: return PawnKey(board);
        case TPositionKind::Exact: break;
    }
    return PositionKey(board, state);
}

std::optional<std::uint16_t> TPositionMatch::FirstPly(const TNotation& game) const {
    std::optional<std::uint16_t> found;
    ReplayMainLine(game, [&](std::uint16_t ply, const TSchachbrett& board, const TZug& state, TMoveCode, TPositionKey exact) {
        // The exact kind reuses the key the replay has already built. The replay still runs to the
        // end of the game, and found keeps the first matching ply; when nothing matches it stays
        // empty.
        if (!found && (kind_ == TPositionKind::Exact ? exact : KeyOf(board, state)) == key_) found = ply;
    });
    return found;
}

}  // namespace positions
