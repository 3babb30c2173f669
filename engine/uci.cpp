#include "engine/uci.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/coordinate_line.h"
#include "engine/engine_line.h"
#include "engine/engine_score.h"
#include "engine/line_parser.h"
#include "rules/fen.h"

std::string UciPositionCommands(const TEnginePosition& position) {
    std::string command = "position fen ";
    if (!position.StartFen.empty() && !position.Moves.empty()) {
        command += position.StartFen + " moves";
        for (const std::string& move : position.Moves) command += " " + move;
    } else {
        command += PositionToFEN(position.Board, position.Zug, position.MoveNumber, nullptr);
    }
    return command + "\ngo infinite\n";
}

std::string UciScoreText(std::string_view kind, std::string_view value, bool negate) {
    if (kind != "mate") return FormatScore(value, negate);
    long long moves = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), moves);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) return "";
    return MateScoreText(negate ? -moves : moves);
}

std::string_view FirstWord(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    const std::size_t end = line.find_first_of(" \t\r", start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string AnalysisText(const TEngineLine& line, TScoreView view, bool blackToMove) {
    return DepthValueLine(line.Depth > 0 ? std::to_string(line.Depth) : std::string(),
                          ScoreText(line.Score, view, blackToMove)) +
           "\r\n" + line.San;
}

std::optional<std::string> UciInfoText(std::string_view text, const TEnginePosition& position, TScoreView view) {
    const std::optional<TEngineLine> line = ReadUciInfo(text, position);
    if (!line) return std::nullopt;
    return AnalysisText(*line, view, position.Zug.SideToMove == Black);
}
