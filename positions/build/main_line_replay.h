#pragma once
// Walking a read game's main line position by position, from its own start (a set-up
// position or a Chess960 array), with the board and state before each move.

#include <cstdint>

#include "notation/game/notation.h"
#include "positions/key/move_code.h"
#include "positions/key/position_key.h"
#include "positions/query/index_format.h"
#include "rules/apply_move.h"

namespace positions {

// The header figures the index keeps of a game.
TGameFacts FactsOf(const TEventData& header);

// The tags the replay needs, for TNotation::OnlyTags.
inline const std::vector<std::string_view>& ReplayTags() {
    static const std::vector<std::string_view> tags = {"[FEN ", "[RESULT ", "[WHITEELO ", "[BLACKELO ", "[DATE "};
    return tags;
}

// Calls visit(ply, board, state, move, key) for each position of the main line: ply plies
// after the start, state holding side to move, castling rights and en-passant square, move
// the one played from it (NoMove after the last), key its PositionKey. Stops at the last
// ply a record can count.
template <typename Visit>
void ReplayMainLine(const TNotation& game, Visit visit) {
    TSchachbrett board = game.StartPosition;
    TZug state = game.StartZug;
    TPositionKey placement = PlacementKey(board);
    const TFischerInfo* info = game.FischerInfo.Active ? &game.FischerInfo : nullptr;
    std::uint32_t ply = 0;
    constexpr std::uint32_t LastPly = 0xFFFF;
    for (PBaum node = game.RootLine != nullptr ? game.RootLine->First : nullptr; node != nullptr && ply < LastPly;
         node = node->Next, ++ply) {
        visit(std::uint16_t(ply), board, state, EncodeMove(node->Zug), placement ^ StateKey(board, state));
        PlayKeepingKey(board, placement, node->Zug, state.SideToMove, info);
        state = node->Zug;
    }
    visit(std::uint16_t(ply), board, state, NoMove, placement ^ StateKey(board, state));
}

}  // namespace positions
