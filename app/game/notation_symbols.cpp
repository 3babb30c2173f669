/*
 * Overwrites entries of the notation's glyph table, indexed by NAG number, from a fixed list, then
 * lays the notation out again.
 */
#include "app/game/notation_symbols.h"

#include <algorithm>
#include <utility>

#include "notation/game/notation.h"

void SetNotationSymbols(TNotation& notation) {
    static constexpr std::pair<int, unsigned char> symbols[] = {
        {8, 153},  {11, 61},  {13, 247}, {14, 178}, {15, 179}, {16, 178},  {17, 181},  {18, 177},
        {19, 179}, {22, 135}, {32, 137}, {36, 131}, {40, 130}, {44, 169}, {132, 132}, {138, 147},
    };
    TGlyphTable& glyphs = notation.DisplayGlyphs;
    for (const auto& [nag, character] : symbols) {
        // A character already used by a different NAG is skipped: once NAG 14 holds 178, NAG 16,
        // also listed with 178, keeps its previous glyph.
        const bool taken = std::find(glyphs.begin(), glyphs.end(), character) != glyphs.end() &&
                           glyphs[std::size_t(nag)] != character;
        if (!taken) glyphs[std::size_t(nag)] = character;
    }
    notation.Relayout();
}
