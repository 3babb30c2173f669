#include "engine/line_parser.h"

#include <cctype>
#include <charconv>

#include "engine/engine_score.h"

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Index where the principal variation starts, or npos when the line has no head: at the
// first "." or the first letter, moved back to the start of its token.
std::size_t splitPoint(std::string_view line) {
    std::size_t at = line.find('.');
    if (at == std::string_view::npos) {
        at = 0;
        while (at + 1 < line.size() && !isLetter(line[at])) ++at;
        if (at + 1 >= line.size() || at == 0) return std::string_view::npos;
    }
    while (at > 0 && line[at - 1] != ' ') --at;
    return at;
}

// The next blank-separated token at or after pos; pos moves past it.
std::string_view nextToken(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    return text.substr(start, pos - start);
}

}  // namespace

std::string FormatScore(std::string_view token, bool negate) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    long long centipawns = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), centipawns);
    if (token.empty() || error != std::errc() || end != token.data() + token.size()) return "";
    return PawnScoreText(negate ? -centipawns : centipawns);
}

namespace {

// Where the move number ending at the "." at index dot starts; npos when that "." ends
// no move number (no digits before it, or digits inside a word).
std::size_t moveNumberStart(const std::string& text, std::size_t dot) {
    if (text[dot] != '.' || dot == 0 || !isDigit(text[dot - 1])) return std::string::npos;
    std::size_t start = dot;
    while (start > 0 && isDigit(text[start - 1])) --start;
    return start > 0 && text[start - 1] != ' ' ? std::string::npos : start;
}

long long numberAt(const std::string& text, std::size_t start, std::size_t end) {
    long long number = 0;
    std::from_chars(text.data() + start, text.data() + end, number);
    return number;
}

}  // namespace

std::string RenumberMoves(std::string_view text, int moveNumber) {
    std::string result(text);
    // Most engines number their line from 1; one that was given the move number in the
    // FEN starts from there. The first number says which.
    long long offset = 0;
    for (std::size_t dot = 0; dot < result.size(); ++dot) {
        if (const std::size_t start = moveNumberStart(result, dot); start != std::string::npos) {
            offset = moveNumber - numberAt(result, start, dot);
            break;
        }
    }
    // From the end, so that replacing a number does not move the ones still to come.
    for (std::size_t dot = result.size(); dot-- > 0;) {
        const std::size_t start = moveNumberStart(result, dot);
        if (start == std::string::npos) continue;
        result.replace(start, dot - start, std::to_string(numberAt(result, start, dot) + offset));
        dot = start;
    }
    return result;
}

std::string DepthValueLine(std::string_view depth, std::string_view value) {
    return "Depth: " + std::string(depth) + "  " + "Value: " + std::string(value);
}

std::string ParseEngineOutput(std::string_view chunk, int moveNumber, int rawOutput, bool negateScore) {
    if (rawOutput != 0) return std::string(chunk);
    std::string_view line = chunk;
    if (const std::size_t tab = line.find('\t'); tab != std::string_view::npos) line.remove_prefix(tab + 1);
    line = trimBlanks(line);
    if (const std::size_t cr = line.find_first_of("\r\n"); cr != std::string_view::npos) line = line.substr(0, cr);

    const std::size_t split = splitPoint(line);
    if (split == std::string_view::npos) return std::string(line);
    const std::string_view head = line.substr(0, split);
    const std::string_view rest = line.substr(split);

    std::size_t pos = 0;
    while (pos < head.size() && !isDigit(head[pos])) ++pos;
    const std::size_t depthStart = pos;
    while (pos < head.size() && head[pos] != ' ') ++pos;
    const std::string_view depth = head.substr(depthStart, pos - depthStart);
    const std::string value = FormatScore(nextToken(head, pos), negateScore);
    return DepthValueLine(depth, value) + "\r\n" + RenumberMoves(rest, moveNumber);
}

bool IsAnalysisLine(std::string_view text) {
    constexpr std::string_view head = "Depth: ";
    return text.starts_with(head) && text.size() > head.size() && isDigit(text[head.size()]);
}
