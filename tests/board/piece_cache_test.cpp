// The piece cache of a board resized freely: the pieces of the last few sizes only, and
// a size dropped from the cache drawn again the same.
#include <gtest/gtest.h>

#include "board/brett.h"
#include "board/piece_set.h"

namespace {

TEST(PieceCache, KeepsOnlyTheLastSizesAndDrawsADroppedSizeAgainTheSame) {
    TPieceSet pieces;
    pieces.SetBuiltIn(TFigurenset::WinboardF40);
    const QImage first = pieces.Piece(1, 40).toImage();
    for (int size = 41; size < 90; ++size) {
        for (int cell = 1; cell <= 12; ++cell) pieces.Piece(cell, size);
        EXPECT_LE(pieces.CachedSizeCount(), TPieceSet::CachedSizes) << size;
    }
    EXPECT_EQ(pieces.Piece(1, 40).toImage(), first);
}

TEST(PieceCache, ABoardOfTheLargestSizeDrawsItsPieces) {
    TBrett board;
    board.SetGroesse(TBrett::MaxGroesse);
    board.SetGrundstellung(true);
    board.Redraw(true);
    const int s = TBrett::MaxGroesse;
    const QImage picture = board.Picture();
    ASSERT_EQ(picture.size(), QSize(8 * s, 8 * s));
    // The white king's square (e1, bottom row) holds more than its square colour.
    const QImage e1 = picture.copy(4 * s, 7 * s, s, s);
    const QRgb corner = e1.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < s && !drawn; y += 3)
        for (int x = 0; x < s && !drawn; x += 3) drawn = e1.pixel(x, y) != corner;
    EXPECT_TRUE(drawn);
}

}  // namespace
