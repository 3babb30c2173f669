#pragma once
// Finding the first of three bytes in a short text, sixteen bytes at a time where the
// processor allows: tag lines and values are short, and a library call per search costs
// more than the search.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The offset of the first byte from pos on that is a, b or c; the text's size when none is.
inline std::size_t FindFirstOf3(std::string_view text, std::size_t pos, char a, char b, char c) {
#if defined(__SSE2__)
    const __m128i as = _mm_set1_epi8(a), bs = _mm_set1_epi8(b), cs = _mm_set1_epi8(c);
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, as), _mm_cmpeq_epi8(block, bs)), _mm_cmpeq_epi8(block, cs));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (found != 0) return pos + std::size_t(std::countr_zero(found));
    }
#endif
    while (pos < text.size() && text[pos] != a && text[pos] != b && text[pos] != c) ++pos;
    return pos;
}
