#include "store/find/movetext_facts.h"

#include <cstring>

namespace {

bool StartsMove(std::string_view token) {
    if (token.empty()) return false;
    if (std::strchr("abcdefghKQRBNOP", token[0]) && token[0] != '\0') return true;
    // Castling written with zeros, and the null move; "0-1" is a result.
    return token.starts_with("0-0") || token == "--" || token.starts_with("Z0");
}

// The offset past the tag section: the first line that does not start with "[" (blanks
// before it allowed).
std::size_t MoveTextStart(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t first = text.find_first_not_of(" \t\r\n", pos);
        if (first == std::string_view::npos || text[first] != '[') return first == std::string_view::npos ? text.size() : first;
        const std::size_t end = text.find('\n', first);
        if (end == std::string_view::npos) return text.size();
        pos = end + 1;
    }
    return pos;
}

}  // namespace

TMoveTextFacts MoveTextFactsOf(std::string_view text) {
    TMoveTextFacts facts;
    int depth = 0;
    std::size_t pos = MoveTextStart(text);
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '{' || c == ';') {
            facts.comments = true;
            const std::size_t end = text.find(c == '{' ? '}' : '\n', pos + 1);
            pos = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '(') {
            facts.variations = true;
            ++depth, ++pos;
        } else if (c == ')') {
            if (depth > 0) --depth;
            ++pos;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '.') {
            ++pos;
        } else {
            std::size_t end = text.find_first_of(" \t\r\n(){};", pos);
            if (end == std::string_view::npos) end = text.size();
            // A move number glued to its move ("1.e4") is cut at its dots.
            std::string_view token = text.substr(pos, end - pos);
            if (const std::size_t dots = token.find_last_of('.'); dots != std::string_view::npos)
                token.remove_prefix(dots + 1);
            if (depth == 0 && StartsMove(token)) ++facts.plies;
            pos = end;
        }
    }
    return facts;
}
