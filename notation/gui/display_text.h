#pragma once
// The bytes of the layout text as drawn: moves with figurines or letters and the
// position glyphs as symbols; names and comments decoded as UTF-8, or Latin-1 when the
// game's texts are not valid UTF-8. Every drawn piece remembers the byte it came from.

#include <QString>
#include <array>
#include <string_view>

#include "notation/game/notation.h"

// How the piece letters of the moves are drawn.
enum class TPieceDisplay { Figurines, Letters };

// The Unicode symbol of a position NAG or ExtraNag value ("" when it has none).
QString NagSymbol(int nag);

class TDisplayText {
public:
    // Reads the letter and glyph tables of the notation and the encoding of its texts.
    void Prepare(const TNotation& notation, TPieceDisplay pieces);

    // The text drawn for the byte at index of a move run (one byte, one piece).
    const QString& MoveCell(unsigned char byte) const { return moveCells_[byte]; }
    // The text drawn for the character starting at index of a name or comment, and the
    // number of bytes it takes.
    QString ProseCell(std::string_view text, std::size_t index, std::size_t& length) const;
    bool Utf8() const { return utf8_; }

private:
    std::array<QString, 256> moveCells_;
    bool utf8_ = true;
};
