#include "annotate/line_insert.h"

#include <optional>
#include <utility>

#include "engine/coordinate_line.h"

namespace {

// The move after the cursor that is this coordinate move: the line's next move or the
// first move of one of its variations; null when the game has none.
std::optional<TCoordinateMove> readMove(const TNotation& game, const std::string& text) {
    return ReadEngineMove(text, game.CurrentBoard, game.CurrentZug, &game.FischerInfo);
}

PBaum followingMove(const TNotation& game, const std::string& text) {
    PBaum next = game.CurrentNode != nullptr ? game.CurrentNode->Next
                                             : (game.RootLine != nullptr ? game.RootLine->First : nullptr);
    const std::optional<TCoordinateMove> move = readMove(game, text);
    if (next == nullptr || !move) return nullptr;
    if (IsSameMove(next->Zug, *move)) return next;
    for (PMoveLine line = next->Variations; line != nullptr; line = line->NextLine)
        if (line->First != nullptr && IsSameMove(line->First->Zug, *move)) return line->First;
    return nullptr;
}

// The record of a legal move from the cursor's position, as the board would hand it over.
std::optional<TZug> playedMove(const TNotation& game, const std::string& text) {
    const std::optional<TCoordinateMove> move = readMove(game, text);
    TSchachbrett board = game.CurrentBoard;
    TZug zug = game.CurrentZug;
    if (!move || !PlayCoordinateMove(board, zug, *move, &game.FischerInfo)) return std::nullopt;
    return zug;
}

}  // namespace

int InsertEngineLine(TNotation& game, const std::vector<std::string>& moves, const std::string& comment) {
    const PBaum start = game.CurrentNode;
    // Insertion asks nothing and reports no repetition: the line is the engine's, not a
    // move the player makes.
    const auto askInsert = std::exchange(game.OnInsertChoice, [](const std::vector<std::string>&) {
        return TInsertChoice::NewVariation;
    });
    const auto onRepetition = std::exchange(game.On3Repetition, nullptr);
    const auto onFiftyMoves = std::exchange(game.On50MovesRule, nullptr);
    const auto onMoveChange = std::exchange(game.OnMoveChange, nullptr);
    std::size_t at = 0;
    for (PBaum known; at < moves.size() && (known = followingMove(game, moves[at])) != nullptr; ++at)
        game.StepForward(known);
    int added = 0;
    for (; at < moves.size(); ++at) {
        const std::optional<TZug> move = playedMove(game, moves[at]);
        if (!move || !game.AddMove(*move)) break;
        ++added;
    }
    if (added > 0 && !comment.empty()) game.SetComment(comment);
    game.OnInsertChoice = askInsert;
    game.On3Repetition = onRepetition;
    game.On50MovesRule = onFiftyMoves;
    game.OnMoveChange = onMoveChange;
    game.GoToNode(start);
    game.Relayout();
    return added;
}

std::string LineComment(const std::string& score, int depth) {
    return depth > 0 ? score + "/" + std::to_string(depth) : score;
}
