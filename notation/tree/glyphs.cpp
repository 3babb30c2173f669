/*
 * Converts between the six move glyphs, their move-NAG numbers 1 to 6, their PGN NAG numbers and
 * the default table's glyph characters. NagTargetOfDigits sorts a PGN NAG's digits into a move,
 * mark, extra or position target. The default table is filled once, on first use, from the pair
 * list.
 */
#include "notation/tree/glyphs.h"

#include <utility>

namespace {

constexpr std::string_view kMoveGlyphs[] = {"", "!", "!!", "?", "??", "!?", "?!"};
// The move-NAG order is not the PGN order: move NAG 2 ("!!") is PGN 3, move NAG 3 ("?") is PGN 2.
constexpr std::int32_t kPgnNagOfMoveNag[] = {0, 1, 3, 2, 4, 5, 6};

// NAG number and its glyph character in the default table.
constexpr std::pair<std::int32_t, unsigned char> kDefaultGlyphs[] = {
    {22, 105}, {8, 106},   {18, 107},  {16, 108},  {14, 109}, {11, 110},  {13, 111},
    {15, 112}, {17, 113},  {19, 114},  {44, 115},  {132, 116}, {36, 117}, {40, 130},
    {138, 119}, {32, 121}, {146, 122}, {140, 124}, {142, 126},
};

TGlyphTable makeDefaultTable() {
    TGlyphTable table{};
    for (const auto& [nag, glyph] : kDefaultGlyphs) table[nag] = glyph;
    return table;
}

}  // namespace

std::string_view MoveGlyphText(std::int32_t moveNag) {
    return moveNag >= 1 && moveNag <= 6 ? kMoveGlyphs[moveNag] : std::string_view();
}

std::int32_t MoveNagOfGlyph(std::string_view glyph) {
    for (std::int32_t nag = 1; nag <= 6; ++nag)
        if (kMoveGlyphs[nag] == glyph) return nag;
    return 0;
}

std::int32_t PgnNagOfMoveNag(std::int32_t moveNag) {
    return moveNag >= 1 && moveNag <= 6 ? kPgnNagOfMoveNag[moveNag] : 0;
}

TNagTarget NagTargetOfDigits(std::string_view digits) {
    // A single digit 1 to 6 maps back to its move NAG; "3" gives move NAG 2.
    for (std::int32_t moveNag = 1; moveNag <= 6; ++moveNag)
        if (digits.size() == 1 && digits[0] == '0' + kPgnNagOfMoveNag[moveNag]) return {TNagTarget::Move, moveNag};
    if (digits == "998") return {TNagTarget::Mark, 1};
    if (digits == "999") return {TNagTarget::Mark, 2};
    if (digits.empty() || digits.size() > 3 || digits[0] == '0') return {};
    std::int32_t number = 0;
    for (const char c : digits) number = number * 10 + (c - '0');
    // 140 and 142 count as extras, though the default table has glyphs for them.
    if (number == 140 || number == 142) return {TNagTarget::Extra, number};
    // Any other number counts only when the default table has a glyph for it.
    if (number < 256 && DefaultGlyphTable()[number] != 0) return {TNagTarget::Position, number};
    return {};
}

const TGlyphTable& DefaultGlyphTable() {
    static const TGlyphTable table = makeDefaultTable();
    return table;
}

std::int32_t NagOfDefaultGlyph(unsigned char c) {
    for (const auto& [nag, glyph] : kDefaultGlyphs)
        if (glyph == c) return nag;
    return 0;
}
