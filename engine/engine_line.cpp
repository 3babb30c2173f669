/*
 * Reads analysis lines of both engine protocols into TEngineLine records, turning each score to
 * White's view. UCI info lines have their principal variation played through SanLineFromNumberOne,
 * cut to its legal prefix and renumbered from the position's move. Xboard lines keep the engine's
 * move text as written. TEngineLines holds the latest line of each rank for one position, sorted
 * by rank. Reset must come first, because Take rejects lines whose Serial differs from the one
 * given there.
 */
#include "engine/engine_line.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/coordinate_line.h"
#include "engine/line_parser.h"

namespace {

template <class Number>
bool readNumber(std::string_view text, Number& number) {
    // from_chars rejects a leading plus sign, so it is stripped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole word must be the number: "12x", an empty word and a value out of range all give
    // false.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Engines speak for the side to move; the line keeps White's view.
TEngineScore whitesView(bool mate, long long value, const TEnginePosition& position) {
    // With Black to move the sign flips: 35 from Black's side becomes -35.
    return {mate, position.Zug.SideToMove == Black ? -value : value};
}

}  // namespace

std::optional<TEngineLine> ReadUciInfo(std::string_view text, const TEnginePosition& position) {
    std::istringstream words{std::string(text)};
    std::string word, scoreKind, scoreValue;
    std::vector<std::string> pv;
    TEngineLine line;
    bool bound = false;
    if (!(words >> word) || word != "info") return std::nullopt;
    while (words >> word) {
        // A "string" anywhere rejects the whole line, even after a score and moves.
        if (word == "string") return std::nullopt;  // free text up to the line end
        // A bad number is ignored here, leaving the defaults of depth 0 and rank 1.
        if (word == "depth" && words >> word)
            readNumber(word, line.Depth);
        else if (word == "multipv" && words >> word)
            readNumber(word, line.Rank);
        else if (word == "score")
            words >> scoreKind >> scoreValue;
        else if (word == "lowerbound" || word == "upperbound")
            bound = true;
        else if (word == "pv")
            while (words >> word) pv.push_back(word);
    }
    long long value = 0;
    // A multipv of 0 or below is rejected.
    if (bound || pv.empty() || (scoreKind != "cp" && scoreKind != "mate") || !readNumber(scoreValue, value) ||
        line.Rank < 1)
        return std::nullopt;
    std::size_t played = 0;
    line.San = SanLineFromNumberOne(position, pv, &played);
    if (played == 0) return std::nullopt;
    line.San = RenumberMoves(line.San, position.MoveNumber);
    // Only the moves that made it into the SAN text are kept, so Moves and San agree.
    pv.resize(played);
    line.Moves = std::move(pv);
    line.Score = whitesView(scoreKind == "mate", value, position);
    return line;
}

std::optional<TEngineLine> ReadXboardPost(std::string_view text, const TEnginePosition& position) {
    std::istringstream words{std::string(text)};
    std::string depth, score, time, nodes;
    if (!(words >> depth >> score >> time >> nodes)) return std::nullopt;
    while (!depth.empty() && (depth.back() == '.' || depth.back() == '&')) depth.pop_back();  // "12." marks a fail
    TEngineLine line;
    long long value = 0, number = 0;
    // Time and nodes must be numbers but are discarded, sharing one variable.
    if (!readNumber(depth, line.Depth) || !readNumber(score, value) || !readNumber(time, number) ||
        !readNumber(nodes, number))
        return std::nullopt;
    std::string moves;
    std::getline(words, moves);
    const std::size_t start = moves.find_first_not_of(" \t");
    // A post line without moves is rejected.
    if (start == std::string::npos) return std::nullopt;
    moves.erase(0, start);
    while (!moves.empty() && (moves.back() == '\r' || moves.back() == ' ')) moves.pop_back();
    line.San = RenumberMoves(moves, position.MoveNumber);
    line.Score = whitesView(false, value, position);
    return line;
}

void TEngineLines::Reset(std::uint64_t serial, int count) {
    serial_ = serial;
    // Any count is held within 1 to 5 lines.
    count_ = std::clamp(count, 1, 5);
    lines_.clear();
}

bool TEngineLines::Take(const TEngineLine& line) {
    if (line.Serial != serial_ || line.Rank < 1 || line.Rank > count_) return false;
    // lines_ stays sorted by rank: a kept line of the same rank is replaced, and any other line is
    // inserted in order, so with ranks 1 and 3 kept, rank 2 goes between them.
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), line.Rank,
                                     [](const TEngineLine& kept, int rank) { return kept.Rank < rank; });
    if (at != lines_.end() && at->Rank == line.Rank)
        *at = line;
    else
        lines_.insert(at, line);
    return true;
}
