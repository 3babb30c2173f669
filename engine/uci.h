#pragma once
// The UCI side of the engine dialogue: the commands, and the "info" lines turned into
// the same analysis text as an xboard engine's lines.

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_line.h"
#include "engine/engine_position.h"
#include "engine/engine_score.h"

// "position fen FEN" (or "position fen START moves ...") and "go infinite".
std::string UciPositionCommands(const TEnginePosition& position);

// The position's FEN as a UCI engine reads it; a Chess960 game's castling rights are
// written as the castling rooks' files.
std::string UciFen(const TEnginePosition& position);

// "setoption name UCI_Chess960 value true|false".
std::string UciChess960Command(bool chess960);

// The analysis text of an info line with a score and a principal variation; nothing for
// any other line ("info string", "info currmove", "bestmove", ...). The score is
// written from view.
std::optional<std::string> UciInfoText(std::string_view line, const TEnginePosition& position,
                                       TScoreView view = TScoreView::White);

// The analysis text of a line: "Depth: D  Value: V", CR LF, the numbered moves.
std::string AnalysisText(const TEngineLine& line, TScoreView view, bool blackToMove);

// A "mate" or "cp" score as MateScoreText or PawnScoreText writes it, negated when asked
// (the engine speaks for the side to move); "" when the value is no number.
std::string UciScoreText(std::string_view kind, std::string_view value, bool negate = false);

// The first word of a line ("uciok", "readyok", "bestmove", ...).
std::string_view FirstWord(std::string_view line);
