#include "engine/uci.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/coordinate_line.h"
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

std::optional<std::string> UciInfoText(std::string_view line, const TEnginePosition& position, TScoreView view) {
    std::istringstream words{std::string(line)};
    std::string word, depth, scoreKind, scoreValue;
    std::vector<std::string> pv;
    if (!(words >> word) || word != "info") return std::nullopt;
    while (words >> word) {
        if (word == "string") return std::nullopt;  // free text up to the line end
        if (word == "depth")
            words >> depth;
        else if (word == "score")
            words >> scoreKind >> scoreValue;
        else if (word == "pv")
            while (words >> word) pv.push_back(word);
    }
    if (pv.empty() || scoreKind.empty()) return std::nullopt;
    const std::string moves = SanLineFromNumberOne(position, pv);
    if (moves.empty()) return std::nullopt;
    const bool negate = view == TScoreView::White && position.Zug.SideToMove == Black;
    return DepthValueLine(depth, UciScoreText(scoreKind, scoreValue, negate)) + "\r\n" +
           RenumberMoves(moves, position.MoveNumber);
}
