// The window's notation writes the position glyphs with its own characters, and every
// glyph still shows its own symbol, also where the characters of two would be the same.
#include <gtest/gtest.h>

#include "app/window/main_form.h"
#include "notation/gui/display_text.h"
#include "notation/gui/notation_view.h"
#include "tests/app/support/app_test_support.h"

TEST(NotationSymbols, EachPositionGlyphKeepsItsOwnSymbol) {
    ClearSettings();
    TMainForm window;
    const TNotation& notation = window.Notacion->Notation();
    EXPECT_EQ(notation.DisplayGlyphs[8], 153);
    EXPECT_EQ(notation.DisplayGlyphs[14], 178);
    EXPECT_EQ(notation.DisplayGlyphs[138], 147);
    TDisplayText display;
    display.Prepare(notation, TPieceDisplay::Figurines);
    for (int nag : {8, 11, 13, 14, 15, 16, 17, 18, 19, 22, 32, 36, 40, 44, 132, 138, 140, 142, 146}) {
        ASSERT_NE(notation.DisplayGlyphs[std::size_t(nag)], 0) << nag;
        EXPECT_EQ(display.MoveCell(notation.DisplayGlyphs[std::size_t(nag)]), NagSymbol(nag)) << nag;
    }
}
