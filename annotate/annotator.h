#pragma once
// A game annotated by an engine, in two steps: the main line's positions are analysed
// (slow: on a worker thread, cancellable), then the findings are written into the game
// (quick: where the game is shown).
//
// A move is judged by how much it lowers its side's chance to win, estimated from the
// scores before and after it (WhiteWinPercent): a drop of 10 points or more is an
// inaccuracy (?!), 20 a mistake (?), 30 a blunder (??). The engine's own best move is
// never judged. At each judged move the engine's better line goes in as a variation with
// its score as comment; every main-line move gets its score as [%eval].

#include <functional>
#include <optional>
#include <vector>

#include "engine/engine_line.h"
#include "engine/engine_position.h"
#include "notation/game/notation.h"

// The drops, in points of the win chance, from which a move is marked.
constexpr double InaccuracyDrop = 10.0, MistakeDrop = 20.0, BlunderDrop = 30.0;

// The glyph for a move that lowers its side's win chance by drop points; "" below 10.
const char* GlyphForDrop(double drop);

// The main line's positions: the start, then the position after each move.
std::vector<TEnginePosition> MainLinePositions(TNotation& game);

// What the engine found in one position: its lines (best first), or, for a position
// with no move left, the score the rules give.
struct TPositionFindings {
    std::vector<TEngineLine> Lines;
    std::optional<TEngineScore> Score;  // White's view; none when the engine gave nothing
    int Depth = 0;
};

using TPositionAnalyst = std::function<std::vector<TEngineLine>(const TEnginePosition&)>;
// Called after each position with how many are done and how many there are; false stops.
using TAnnotateProgress = std::function<bool(int done, int total)>;

// Analyses every position in turn; stops early (with fewer findings) when progress says so.
std::vector<TPositionFindings> AnalysePositions(const std::vector<TEnginePosition>& positions,
                                                const TPositionAnalyst& analyst, const TAnnotateProgress& progress);

struct TAnnotationCount {
    int Evaluated = 0, Inaccuracies = 0, Mistakes = 0, Blunders = 0, Variations = 0;
};

// Writes the findings (one per main-line position, as AnalysePositions gives them) into
// the game; the cursor is back where it was. A glyph the move already has stays.
TAnnotationCount ApplyAnnotation(TNotation& game, const std::vector<TPositionFindings>& findings);
