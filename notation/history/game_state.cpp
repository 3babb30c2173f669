#include "notation/history/game_state.h"

#include <vector>

namespace {

// Calls visit with each move in cursor order until it answers true; the move it stopped
// at, or null.
template <typename Visit>
PBaum walkMoves(const TNotation& game, Visit visit) {
    // A stack of lines still to walk: a move's variations are walked before its successor.
    std::vector<PBaum> pending;
    if (game.RootLine != nullptr && game.RootLine->First != nullptr) pending.push_back(game.RootLine->First);
    while (!pending.empty()) {
        PBaum node = pending.back();
        pending.pop_back();
        if (visit(node)) return node;
        if (node->Next != nullptr) pending.push_back(node->Next);
        // Pushed last to first, so that the first variation is walked first.
        std::vector<PBaum> firsts;
        for (PMoveLine line = node->Variations; line != nullptr; line = line->NextLine)
            if (line->First != nullptr) firsts.push_back(line->First);
        for (auto first = firsts.rbegin(); first != firsts.rend(); ++first) pending.push_back(*first);
    }
    return nullptr;
}

}  // namespace

std::int32_t CursorIndex(const TNotation& game) {
    if (game.CurrentNode == nullptr) return -1;
    std::int32_t index = 0;
    const PBaum found = walkMoves(game, [&](PBaum node) {
        if (node == game.CurrentNode) return true;
        ++index;
        return false;
    });
    return found != nullptr ? index : -1;
}

PBaum NodeOfCursorIndex(const TNotation& game, std::int32_t index) {
    if (index < 0) return nullptr;
    return walkMoves(game, [&](PBaum) { return index-- == 0; });
}

TGameState CaptureGameState(TNotation& game) { return {game.GetPGN(), CursorIndex(game)}; }

bool RestoreGameState(TNotation& game, const TGameState& state) {
    const bool read = game.LoadGame(state.Text) == 0;
    if (const PBaum node = NodeOfCursorIndex(game, state.Cursor); node != nullptr) {
        game.GoToNode(node);
        game.Relayout();
    }
    game.FireMoveChange(false);
    return read;
}
