#pragma once
// The notation text cut into screen lines: the line entries of the build plus those the
// wrapping adds, the width of every byte as drawn, and the runs of each line (comments
// in the comment font, without their braces; the rest in the line's font).

#include <QFont>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "notation/game/notation.h"
#include "notation/gui/display_text.h"

// The fonts of the lines by TLineFont, and the comment font.
struct TLayoutFonts {
    std::array<QFont, 4> Line;  // HeadLine, Main (bold with AutoBold), Variation1, Variation2
    QFont Comment;
    QFont Clock;  // the clock times beside the moves: smaller than the comments
    std::array<int, 4> Indent{2, 2, 10, 18};
    const QFont& Of(TLineFont font) const { return Line[std::size_t(font)]; }
    int IndentOf(TLineFont font) const { return Indent[std::size_t(font)]; }
};

// One screen line: bytes [Start, End) of the layout text.
struct TLayoutLine {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    TLineFont Font = TLineFont::Main;
};

// One drawn piece of a line: the byte it starts at, how many bytes it takes, its text
// and its place.
struct TLayoutCell {
    std::int32_t Byte = 0;
    std::int32_t Bytes = 1;
    QString Text;
    qreal X = 0;
    qreal Width = 0;
};

struct TLayoutRun {
    bool Comment = false;
    bool Clock = false;
    std::vector<TLayoutCell> Cells;
    QString Text() const;
};

class TNotationLayout {
public:
    // Measures the notation's text, wraps it at width pixels (adding line entries to the
    // notation) and cuts it into lines.
    void Build(TNotation& notation, const TLayoutFonts& fonts, int width, TPieceDisplay pieces);

    const std::vector<TLayoutLine>& Lines() const { return lines_; }
    // The line holding the byte at index (0-based), -1 when none.
    int LineOfByte(std::int32_t index) const;
    std::vector<TLayoutRun> Runs(int line) const;
    // The cells of bytes [from, to) within line.
    std::vector<TLayoutCell> CellsOf(int line, std::int32_t from, std::int32_t to) const;
    const TLayoutFonts& Fonts() const { return fonts_; }
    // The letters and glyphs of the last build as drawn.
    const TDisplayText& Display() const { return display_; }

private:
    void measure();
    void wrap(int width);
    void collectLines();
    qreal wordWidth(std::int32_t start) const;
    std::int32_t closeOf(const std::pair<std::int32_t, std::int32_t>& entry) const;

    TNotation* notation_ = nullptr;
    TLayoutFonts fonts_;
    TDisplayText display_;
    std::vector<qreal> widths_;  // per byte, 0 for braces and UTF-8 continuation bytes
    enum TByteKind : char { Move, Prose, Comment, Clock, Hidden };
    void markClocks();
    std::vector<TByteKind> kind_;
    std::vector<TLayoutLine> lines_;
};
