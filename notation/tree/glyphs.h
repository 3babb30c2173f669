#pragma once
// Annotation codes: the move glyphs of MoveNag and the glyph characters that stand for
// position NAGs and ExtraNag values in the notation text.

#include <array>
#include <cstdint>
#include <string_view>

// The text of a MoveNag value (1 "!", 2 "!!", 3 "?", 4 "??", 5 "!?", 6 "?!"); "" otherwise.
std::string_view MoveGlyphText(std::int32_t moveNag);

// The MoveNag value of a suffix glyph text ("!", "?!", ...); 0 when it is none of them.
std::int32_t MoveNagOfGlyph(std::string_view glyph);

// The PGN NAG number a MoveNag value is written as ($1, $3, $2, $4, $5, $6); 0 for none.
std::int32_t PgnNagOfMoveNag(std::int32_t moveNag);

// The field a "$" NAG sets, decided on its digits as written ("01" is not "1").
struct TNagTarget {
    enum Kind { None, Move, Position, Extra, Mark } kind = None;
    std::int32_t value = 0;
};
TNagTarget NagTargetOfDigits(std::string_view digits);

// One glyph character per NAG number (0 = no glyph): position NAGs and ExtraNag values.
using TGlyphTable = std::array<unsigned char, 256>;
const TGlyphTable& DefaultGlyphTable();

// The NAG number whose default glyph character is c; 0 when c is no glyph character.
std::int32_t NagOfDefaultGlyph(unsigned char c);
