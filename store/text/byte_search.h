#pragma once
// Looking for a few byte values in short runs of game text, where a library call per run
// costs more than the search: the first of three bytes sixteen at a time where the
// processor allows, and flags for the bytes of one eight-byte word.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
// The offset of the first byte that hits marks in the whole sixteen-byte blocks from pos
// on, pos left at the first block not searched; npos when there is none.
template <class Hits>
[[gnu::always_inline]] inline std::size_t FirstHitInBlocks(std::string_view text, std::size_t& pos, Hits hits) {
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(hits(block)));
        if (found != 0) return pos + std::size_t(std::countr_zero(found));
    }
    return std::string_view::npos;
}
#endif

// The offset of the first byte from pos on that is a, b or c; the text's size when none is.
[[gnu::always_inline]] inline std::size_t FindFirstOf3(std::string_view text, std::size_t pos, char a, char b, char c) {
#if defined(__SSE2__)
    const __m128i as = _mm_set1_epi8(a), bs = _mm_set1_epi8(b), cs = _mm_set1_epi8(c);
    const std::size_t hit = FirstHitInBlocks(text, pos, [&](__m128i block) {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, as), _mm_cmpeq_epi8(block, bs)), _mm_cmpeq_epi8(block, cs));
    });
    if (hit != std::string_view::npos) return hit;
#endif
    while (pos < text.size() && text[pos] != a && text[pos] != b && text[pos] != c) ++pos;
    return pos;
}

// The offset of the first double quote, backslash or control byte (below 0x20: the line
// ends, a tab) from pos on; the text's size when there is none.
[[gnu::always_inline]] inline std::size_t FindQuoteBackslashOrControl(std::string_view text, std::size_t pos) {
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8('"'), backslashes = _mm_set1_epi8('\\'), lastControl = _mm_set1_epi8(0x1F);
    const std::size_t hit = FirstHitInBlocks(text, pos, [&](__m128i block) {
        const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(block, lastControl), block);
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quotes), _mm_cmpeq_epi8(block, backslashes)), controls);
    });
    if (hit != std::string_view::npos) return hit;
#endif
    const auto stops = [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; };
    while (pos < text.size() && !stops(text[pos])) ++pos;
    return pos;
}

// The high bit of exactly each zero byte of word.
inline std::uint64_t ExactZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & low7) + low7) | word | low7);
}

// The high bit of each byte of word below limit (at most 128) is set; bits above the
// lowest flagged byte may be set wrongly, the lowest one is exact.
inline std::uint64_t BytesBelow(std::uint64_t word, unsigned char limit) {
    return (word - 0x0101010101010101ull * limit) & ~word & 0x8080808080808080ull;
}

// Every byte of the word set to c.
constexpr std::uint64_t EveryByte(unsigned char c) { return 0x0101010101010101ull * c; }

// The index of the lowest flagged byte (found != 0); in memory order that is the first
// byte on a little-endian machine, which the callers check for.
inline int LowestFlaggedByte(std::uint64_t found) { return std::countr_zero(found) / 8; }
