/*
 * Reads [%eval] scores back from the comments of the main-line moves, walking RootLine from First
 * along Next. Entry i of each vector belongs to main-line move i, the same indexing MainLineIndex
 * and MainLineMove use.
 */
#include "annotate/game_scores.h"

#include "notation/commands/comment_commands.h"

namespace {

std::optional<TEngineScore> scoreOf(const TBaum& move) {
    const std::size_t open = move.Comment.find('{');
    const std::size_t close = open == std::string::npos ? std::string::npos : move.Comment.find('}', open);
    // Only the first pair of braces is read; a comment without one, or without an evaluation
    // inside, gives no score.
    if (close == std::string::npos) return std::nullopt;
    const std::optional<TEvaluation> evaluation = CommentEvaluation(move.Comment.substr(open + 1, close - open - 1));
    if (!evaluation) return std::nullopt;
    return TEngineScore{evaluation->Mate, evaluation->Value};
}

}  // namespace

std::vector<std::optional<TEngineScore>> MainLineScores(const TNotation& game) {
    std::vector<std::optional<TEngineScore>> scores;
    for (PBaum move = game.RootLine != nullptr ? game.RootLine->First : nullptr; move != nullptr; move = move->Next)
        scores.push_back(scoreOf(*move));
    return scores;
}

std::vector<std::optional<double>> MainLineWinChances(const TNotation& game) {
    std::vector<std::optional<double>> chances;
    for (PBaum move = game.RootLine != nullptr ? game.RootLine->First : nullptr; move != nullptr; move = move->Next) {
        const std::optional<TEngineScore> score = scoreOf(*move);
        // "#0" after a move: the mover has mated; its record's side to move is the mated one.
        chances.push_back(score ? std::optional<double>(WhiteWinPercent(*score, move->Zug.SideToMove == Black))
                                : std::nullopt);
    }
    return chances;
}

int MainLineIndex(const TNotation& game, const TBaum* node) {
    int index = 0;
    // A null node never matches, so the start position gives -1.
    for (PBaum move = game.RootLine != nullptr ? game.RootLine->First : nullptr; move != nullptr; move = move->Next, ++index)
        if (move == node) return index;
    return -1;
}

PBaum MainLineMove(const TNotation& game, int index) {
    PBaum move = game.RootLine != nullptr ? game.RootLine->First : nullptr;
    // An index past the last move leaves index above 0, and a negative index never reaches 0, so
    // both give null.
    for (; move != nullptr && index > 0; --index) move = move->Next;
    return index == 0 ? move : nullptr;
}
