#include "store/find/movetext_facts.h"

#include <array>
#include <cstring>

namespace {

enum TByteKind : std::uint8_t { Word, Blank, CommentOpen, LineComment, VariationOpen, VariationClose };

// Every game of a file passes through here once: one table look-up a byte.
constexpr std::array<std::uint8_t, 256> ByteKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (const char c : {' ', '\t', '\r', '\n'}) kinds[std::uint8_t(c)] = Blank;
    kinds['{'] = CommentOpen;
    kinds[';'] = LineComment;
    kinds['('] = VariationOpen;
    kinds[')'] = VariationClose;
    return kinds;
}();

constexpr std::array<bool, 256> MoveLetters = [] {
    std::array<bool, 256> letters{};
    for (const char c : std::string_view("abcdefghKQRBNOP")) letters[std::uint8_t(c)] = true;
    return letters;
}();

// A token after its move number ("1.e4" gives "e4"): a move, castling written with zeros,
// or the null move; "0-1" and "1/2-1/2" are results.
bool IsMove(const char* token, const char* end) {
    const auto length = std::size_t(end - token);
    if (length == 0) return false;
    if (MoveLetters[std::uint8_t(*token)]) return true;
    const std::string_view text(token, length);
    return text.starts_with("0-0") || text == "--" || text.starts_with("Z0");
}

// The offset past the tag section: the first line that does not start with "[".
std::size_t MoveTextStart(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t first = text.find_first_not_of(" \t\r\n", pos);
        if (first == std::string_view::npos) return text.size();
        if (text[first] != '[') return first;
        const std::size_t end = text.find('\n', first);
        if (end == std::string_view::npos) return text.size();
        pos = end + 1;
    }
    return pos;
}

const char* Past(const char* from, const char* end, char wanted) {
    const void* found = std::memchr(from, wanted, std::size_t(end - from));
    return found ? static_cast<const char*>(found) + 1 : end;
}

}  // namespace

TMoveTextFacts MoveTextFactsOf(std::string_view text) {
    TMoveTextFacts facts;
    int depth = 0;
    const char* p = text.data() + MoveTextStart(text);
    const char* const end = text.data() + text.size();
    while (p < end) {
        switch (ByteKinds[std::uint8_t(*p)]) {
        case Blank: ++p; break;
        case CommentOpen: facts.comments = true, p = Past(p + 1, end, '}'); break;
        case LineComment: facts.comments = true, p = Past(p + 1, end, '\n'); break;
        case VariationOpen: facts.variations = true, ++depth, ++p; break;
        case VariationClose: depth -= depth > 0, ++p; break;
        default: {
            // A move number glued to its move ("1.e4", "1...e5"): the move starts after its dots.
            if (*p >= '0' && *p <= '9') {
                const char* digits = p;
                while (p < end && *p >= '0' && *p <= '9') ++p;
                if (p == end || *p != '.') p = digits;
                while (p < end && *p == '.') ++p;
            }
            const char* token = p;
            while (p < end && ByteKinds[std::uint8_t(*p)] == Word) ++p;
            if (depth == 0 && IsMove(token, p)) ++facts.plies;
        }
        }
    }
    return facts;
}
