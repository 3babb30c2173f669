#include "store/find/movetext_facts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Every game's movetext passes through here on a first search about the moves, so it is
// read 16 bytes at a time: a ply is a token of the main line that starts with a move
// letter after a blank or a move number's dot ("e4", "1.e4", "12...Nf6"), or castling
// with zeros, the null move "--" or "Z0". Comments, variations and line comments are the
// only bytes that stop a block.
constexpr std::size_t Block = 16;

// One bit a byte of a block.
struct TBlockMasks {
    std::uint32_t separator = 0;  // a blank or '.': a token may start after it
    std::uint32_t moveLetter = 0;  // a-h, K, Q, R, B, N, O, P
    std::uint32_t otherMove = 0;  // '0', '-', 'Z': may start a move, looked at one by one
    std::uint32_t stop = 0;  // '{', ';', '(' or ')'
};

// A space or a control byte.
bool IsBlank(char c) { return std::uint8_t(c) <= ' '; }
bool IsStop(char c) { return c == '{' || c == ';' || c == '(' || c == ')'; }

#if defined(__SSE2__)
TBlockMasks Classify(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // Bytes from low to low + span, as unsigned bytes.
    const auto within = [&v](char low, char span) {
        const __m128i from = _mm_sub_epi8(v, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(from, _mm_set1_epi8(span)), from);
    };
    const auto bits = [](__m128i m) { return std::uint32_t(_mm_movemask_epi8(m)); };
    const auto either = [](__m128i a, __m128i b) { return _mm_or_si128(a, b); };
    TBlockMasks m;
    m.separator = bits(either(within('\0', ' '), is('.')));
    // a to h; N, O, P, Q, R; K; B.
    m.moveLetter = bits(either(either(within('a', 7), within('N', 4)), either(is('K'), is('B'))));
    m.otherMove = bits(either(either(is('0'), is('-')), is('Z')));
    m.stop = bits(either(either(is('{'), is(';')), within('(', 1)));
    return m;
}
#else
constexpr std::array<bool, 256> MoveLetters = [] {
    std::array<bool, 256> letters{};
    for (const char c : std::string_view("abcdefghKQRBNOP")) letters[std::uint8_t(c)] = true;
    return letters;
}();

TBlockMasks Classify(const char* p) {
    TBlockMasks m;
    for (std::size_t i = 0; i < Block; ++i) {
        const char c = p[i];
        m.separator |= std::uint32_t(IsBlank(c) || c == '.') << i;
        m.moveLetter |= std::uint32_t(MoveLetters[std::uint8_t(c)]) << i;
        m.otherMove |= std::uint32_t(c == '0' || c == '-' || c == 'Z') << i;
        m.stop |= std::uint32_t(IsStop(c)) << i;
    }
    return m;
}
#endif

// Bits set in a block's mask. A table, since a build for any x86-64 has no popcount
// instruction and the library call costs more than the rest of a block.
constexpr std::array<std::uint8_t, 256> ByteBits = [] {
    std::array<std::uint8_t, 256> bits{};
    for (unsigned byte = 0; byte < 256; ++byte) bits[byte] = std::uint8_t(std::popcount(byte));
    return bits;
}();

std::uint32_t BitCount(std::uint32_t block) { return ByteBits[block & 0xFF] + ByteBits[(block >> 8) & 0xFF]; }

// The last bytes, padded with blanks to a block.
TBlockMasks ClassifyTail(const char* p, std::size_t size) {
    char padded[Block];
    std::memset(padded, ' ', Block);
    std::memcpy(padded, p, size);
    return Classify(padded);
}

// A token starting with '0', '-' or 'Z' is a move when it is castling with zeros, "--"
// or "Z0"; "0-1" is a result.
bool IsOtherMove(const char* token, const char* end) {
    const char* p = token;
    while (p < end && !IsBlank(*p) && !IsStop(*p)) ++p;
    const std::string_view text(token, std::size_t(p - token));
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
    // Whether the byte before p ends a token: the movetext's start and a stop byte do.
    std::uint32_t afterSeparator = 1;
    const char* p = text.data() + MoveTextStart(text);
    const char* const end = text.data() + text.size();
    while (p < end) {
        const std::size_t size = std::min<std::size_t>(Block, std::size_t(end - p));
        const TBlockMasks m = size == Block ? Classify(p) : ClassifyTail(p, size);
        const std::uint32_t inBlock = (1u << size) - 1;
        const std::uint32_t stops = m.stop & inBlock;
        const std::uint32_t beforeStop = stops ? (stops & -stops) - 1 : inBlock;
        if (depth == 0) {
            const std::uint32_t tokenStart = ((m.separator << 1) | afterSeparator) & beforeStop;
            facts.plies += BitCount(m.moveLetter & tokenStart);
            for (std::uint32_t others = m.otherMove & tokenStart; others; others &= others - 1)
                facts.plies += IsOtherMove(p + std::countr_zero(others), end);
        }
        if (!stops) {
            afterSeparator = (m.separator >> (size - 1)) & 1;
            p += size;
            continue;
        }
        const char* stop = p + std::countr_zero(stops);
        afterSeparator = 1;
        switch (*stop) {
        case '{': facts.comments = true, p = Past(stop + 1, end, '}'); break;
        case ';': facts.comments = true, p = Past(stop + 1, end, '\n'); break;
        case '(': facts.variations = true, ++depth, p = stop + 1; break;
        default: depth -= depth > 0, p = stop + 1; break;
        }
    }
    return facts;
}
