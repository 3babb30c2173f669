/*
 * Turns engine analysis of a game's main line into annotations in three passes: MainLinePositions
 * replays the main line to collect the start position and the one after each move,
 * AnalysePositions scores each position by the rules or through the given analyst, and
 * ApplyAnnotation writes the findings back. Findings share the positions' indexing, so findings[k]
 * belongs to the position after main-line move k. Each move gets the score of the position it
 * leads to as [%eval], and is judged by comparing the mover's win chance before and after it.
 * Judged moves get a glyph and the engine's best line from the position before them as a
 * variation.
 */
#include "annotate/annotator.h"

#include <algorithm>

#include "annotate/line_insert.h"
#include "engine/coordinate_line.h"
#include "notation/commands/comment_commands.h"
#include "rules/movegen.h"
#include "rules/perft.h"

namespace {

// A position with no legal move: mate ("#0", the side to move is mated) or stalemate.
std::optional<TEngineScore> scoreByTheRules(const TEnginePosition& position) {
    TSchachbrett board = position.Board;
    // A depth-1 count of zero means the side to move has no legal move; any other count leaves the
    // verdict to the engine.
    if (Perft(board, position.Zug, nullptr, 1) != 0) return std::nullopt;
    const std::int32_t king = FindKing(position.Zug.SideToMove == White, board);
    // A king square of 0 or less counts as not in check, so the position is scored as stalemate.
    const bool inCheck = king > 0 && IsSquareAttacked(king, position.Zug.SideToMove, board);
    // Mate is scored with value 0 ("#0"); stalemate is a plain score of 0.
    return inCheck ? TEngineScore{true, 0} : TEngineScore{false, 0};
}

// The mover's win chance from a score in White's view.
double moverChance(const TEngineScore& score, bool whiteMoved, bool blackToMoveThere) {
    const double white = WhiteWinPercent(score, blackToMoveThere);
    // Win chances add up to 100, so when Black moved, a White chance of 70 gives the mover 30.
    return whiteMoved ? white : 100.0 - white;
}

TEvaluation evaluationOf(const TEngineScore& score, int depth) {
    TEvaluation evaluation;
    evaluation.Mate = score.Mate;
    // The 64-bit value is clamped into ±1,000,000 so it fits the 32-bit field; 5,000,000 is stored
    // as 1,000,000.
    evaluation.Value = static_cast<std::int32_t>(std::clamp(score.Value, -1000000LL, 1000000LL));
    // A depth of 0 or less (a score given by the rules) is stored as -1.
    evaluation.Depth = depth > 0 ? depth : -1;
    return evaluation;
}

// The node's comment with its [%eval] set; other text and commands stay as they were.
void setEvaluation(TBaum& node, const TEvaluation& evaluation) {
    const std::string command = EvaluationCommand(evaluation);
    std::string& comment = node.Comment;
    const std::size_t open = comment.find('{');
    const std::size_t close = open == std::string::npos ? std::string::npos : comment.find('}', open);
    // Without a closed pair of braces, the whole comment is replaced by one braced command.
    if (close == std::string::npos) {
        comment = "{" + command + "}";
        return;
    }
    // Only the text inside the first pair of braces is handed to WithCommand; text outside them
    // stays untouched.
    const std::string inside = comment.substr(open + 1, close - open - 1);
    comment.replace(open + 1, close - open - 1, WithCommand(inside, "eval", command));
}

int nagOfGlyph(std::string_view glyph) {
    // The order of TNotation::SetMoveGlyph: !, !!, ?, ??, !?, ?!
    static constexpr std::string_view glyphs[] = {"!", "!!", "?", "??", "!?", "?!"};
    // The glyph's position plus one is its NAG, so "?!" (position 5) gives 6; an unknown glyph
    // gives 0.
    for (int i = 0; i < 6; ++i)
        if (glyph == glyphs[i]) return i + 1;
    return 0;
}

}  // namespace

const char* GlyphForDrop(double drop) {
    if (drop >= BlunderDrop) return "??";
    if (drop >= MistakeDrop) return "?";
    if (drop >= InaccuracyDrop) return "?!";
    return "";
}

std::vector<TEnginePosition> MainLinePositions(TNotation& game) {
    const PBaum shown = game.CurrentNode;
    std::vector<TEnginePosition> positions;
    // The cursor is moved to the start and replayed along the main line, so the result holds one
    // more entry than there are main-line moves.
    game.GoToNode(nullptr);
    const auto keep = [&] {
        TEnginePosition position;
        position.Board = game.CurrentBoard;
        position.Zug = game.CurrentZug;
        position.MoveNumber = game.GetNextMoveNumber();
        position.Fischer = game.FischerInfo;
        positions.push_back(position);
    };
    keep();
    for (PBaum node = game.RootLine != nullptr ? game.RootLine->First : nullptr; node != nullptr; node = node->Next) {
        game.StepForward(node);
        keep();
    }
    // The cursor goes back to the node that was shown before.
    game.GoToNode(shown);
    return positions;
}

std::vector<TPositionFindings> AnalysePositions(const std::vector<TEnginePosition>& positions,
                                                const TPositionAnalyst& analyst, const TAnnotateProgress& progress) {
    std::vector<TPositionFindings> findings;
    const int total = static_cast<int>(positions.size());
    for (const TEnginePosition& position : positions) {
        TPositionFindings found;
        // The rules are asked first; the analyst is called only for a position with a legal move,
        // so rule-scored findings keep Depth 0 and no lines.
        found.Score = scoreByTheRules(position);
        if (!found.Score) {
            found.Lines = analyst(position);
            if (!found.Lines.empty()) {
                found.Score = found.Lines.front().Score;
                found.Depth = found.Lines.front().Depth;
            }
        }
        findings.push_back(std::move(found));
        // A false from progress ends the loop with fewer findings than positions.
        if (progress && !progress(static_cast<int>(findings.size()), total)) break;
    }
    return findings;
}

TAnnotationCount ApplyAnnotation(TNotation& game, const std::vector<TPositionFindings>& findings) {
    TAnnotationCount count;
    std::vector<PBaum> moves;
    for (PBaum node = game.RootLine != nullptr ? game.RootLine->First : nullptr; node != nullptr; node = node->Next)
        moves.push_back(node);
    const std::vector<TEnginePosition> positions = MainLinePositions(game);
    const PBaum shown = game.CurrentNode;
    // Move k-1 leads from position k-1 to position k; both bounds keep a shortened findings list
    // in range.
    for (std::size_t k = 1; k < findings.size() && k <= moves.size(); ++k) {
        TBaum& move = *moves[k - 1];
        const TPositionFindings& before = findings[k - 1];
        const TPositionFindings& after = findings[k];
        if (after.Score) {
            setEvaluation(move, evaluationOf(*after.Score, after.Depth));
            ++count.Evaluated;
        }
        // Judging needs both scores and a best line from the position before; rule-scored
        // positions have no lines.
        if (!before.Score || !after.Score || before.Lines.empty()) continue;
        const TEngineLine& best = before.Lines.front();
        const TEnginePosition& position = positions[k - 1];
        const std::optional<TCoordinateMove> engineMove =
            best.Moves.empty() ? std::nullopt
                               : ReadEngineMove(best.Moves.front(), position.Board, position.Zug, &position.Fischer);
        // The played move is not judged when it is the engine's first move, read against the board
        // before the move.
        if (engineMove && IsSameMove(move.Zug, *engineMove)) continue;
        const bool whiteMoved = position.Zug.SideToMove == White;
        // Before the move the mover is to play, after it the opponent is. Example: White moves
        // from 60 to 35, a drop of 25 that gives "?".
        const double drop = moverChance(*before.Score, whiteMoved, !whiteMoved) -
                            moverChance(*after.Score, whiteMoved, whiteMoved);
        const std::string glyph = GlyphForDrop(drop);
        if (glyph.empty()) continue;
        count.Blunders += glyph == "??";
        count.Mistakes += glyph == "?";
        count.Inaccuracies += glyph == "?!";
        // A NAG the move already has is kept.
        if (move.Zug.MoveNag == 0) move.Zug.MoveNag = nagOfGlyph(glyph);
        // The cursor goes to the position before the move (the start for the first move), so the
        // engine's line branches off beside the played move.
        game.GoToNode(k >= 2 ? moves[k - 2] : nullptr);
        const std::string score = ScoreText(best.Score, TScoreView::White, !whiteMoved);
        if (InsertEngineLine(game, best.Moves, LineComment(score, best.Depth)) > 0) ++count.Variations;
    }
    game.GoToNode(shown);
    game.Relayout();
    if (count.Evaluated > 0) game.SetModified(true);
    return count;
}
