/*
 * Builds the UCI commands and turns "info" lines into analysis text. UciPositionCommands sends the
 * start FEN with the moves when both are known; otherwise it sends the current FEN from UciFen,
 * which rewrites a Chess960 game's castling field as rook files. UciInfoText parses a line with
 * ReadUciInfo and formats it through AnalysisText. AnalysisText builds its first line with
 * DepthValueLine, the same one the xboard parser uses.
 */
#include "engine/uci.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/coordinate_line.h"
#include "engine/engine_line.h"
#include "engine/engine_score.h"
#include "engine/line_parser.h"
#include "engine/uci_options.h"
#include "rules/castling_squares.h"
#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/squares.h"

std::string UciFen(const TEnginePosition& position) {
    std::string fen = PositionToFEN(position.Board, position.Zug, position.MoveNumber, nullptr);
    const std::uint8_t rights = position.Zug.CastlingRights;
    // A game that is not Chess960, or one with no castling rights left, keeps the plain FEN.
    if (!IsFischerActive(&position.Fischer) || rights == 0) return fen;
    // In Chess960 the rights name their rook's file (HAha): "K" could mean another rook
    // standing further out on that wing.
    const TCastlingSquares squares = CastlingSquaresOf(&position.Fischer);
    std::string letters;
    const auto add = [&](std::uint8_t right, std::int32_t rook, char fileA) {
        // Adds one letter per right that is set, in the order White king side, White queen side,
        // Black king side, Black queen side, in upper case for White and lower case for Black.
        if (rights & right) letters += static_cast<char>(fileA + FileOf(rook));
    };
    add(CastleWhiteKing, squares.WhiteKingRook, 'A');
    add(CastleWhiteQueen, squares.WhiteQueenRook, 'A');
    add(CastleBlackKing, squares.BlackKingRook, 'a');
    add(CastleBlackQueen, squares.BlackQueenRook, 'a');
    // start is one past the second blank, the start of the castling field in "board side castling
    // ..." order. The replace runs to the next blank, so "w KQkq - 0 1" has only "KQkq" swapped.
    const std::size_t start = fen.find(' ', fen.find(' ') + 1) + 1;
    return fen.replace(start, fen.find(' ', start) - start, letters);
}

std::string UciPositionCommands(const TEnginePosition& position) {
    std::string command = "position fen ";
    // The move list is sent only when both the start FEN and the moves are known; otherwise the
    // engine gets the current position's FEN.
    if (!position.StartFen.empty() && !position.Moves.empty()) {
        command += position.StartFen + " moves";
        for (const std::string& move : position.Moves) command += " " + move;
    } else {
        command += UciFen(position);
    }
    // Each command ends in a newline; "go infinite" keeps the engine analysing until it is told to
    // stop.
    return command + "\ngo infinite\n";
}

std::string UciChess960Command(bool chess960) {
    return std::string("setoption name ") + kUciChess960 + " value " + (chess960 ? "true" : "false") + "\n";
}

std::string UciScoreText(std::string_view kind, std::string_view value, bool negate) {
    // Any kind other than "mate" is treated as centipawns.
    if (kind != "mate") return FormatScore(value, negate);
    long long moves = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), moves);
    // The whole value must be one integer: "3x" or an empty value gives "".
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) return "";
    return MateScoreText(negate ? -moves : moves);
}

std::string_view FirstWord(std::string_view line) {
    // Leading blanks, tabs and CRs are skipped; a line of only these gives an empty view.
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    const std::size_t end = line.find_first_of(" \t\r", start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string AnalysisText(const TEngineLine& line, TScoreView view, bool blackToMove) {
    // A depth of 0 or less is left empty, giving "Depth:   Value: +0.30".
    return DepthValueLine(line.Depth > 0 ? std::to_string(line.Depth) : std::string(),
                          ScoreText(line.Score, view, blackToMove)) +
           "\r\n" + line.San;
}

std::optional<std::string> UciInfoText(std::string_view text, const TEnginePosition& position, TScoreView view) {
    const std::optional<TEngineLine> line = ReadUciInfo(text, position);
    if (!line) return std::nullopt;
    // The side to move decides how the score is turned to the asked view.
    return AnalysisText(*line, view, position.Zug.SideToMove == Black);
}
