// The shown move's markup on the board: marked squares under the pieces in the
// commands' colours, arrows over them scaled with the squares, and the right button
// that marks a square or draws an arrow in the colour of the key held.
#include <gtest/gtest.h>

#include <QTest>

#include "board_test_support.h"
#include "rules/squares.h"

namespace {

QColor CornerOf(const TBrett& board, int square) {
    return board.Picture().pixelColor(board.SquareRect(SquareToIndex64(std::uint8_t(square))).topLeft() + QPoint(1, 1));
}

bool Near(const QColor& a, const QColor& b, int within) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= within;
}

TEST(BoardMarkup, SquaresUnderThePiecesArrowsOverThemAtEverySize) {
    for (const int size : {40, 80}) {
        TBrett board;
        board.SetGroesse(size);
        board.SetMarkLastMove(false);
        const TFenPosition start = PositionFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        board.SetPosition(start.Board, start.Zug);
        const QColor plainE4 = CornerOf(board, Sq("e4"));
        const QColor plainE2 = CornerOf(board, Sq("e2"));
        const QColor plainD4 = CornerOf(board, Sq("d4"));
        TMarkup markup;
        markup.Squares = {{TMarkColour::Red, Sq("e4")}, {TMarkColour::Blue, Sq("e2")}};
        markup.Arrows = {{TMarkColour::Green, Sq("g1"), Sq("f3")}};
        board.SetMarkup(markup);
        EXPECT_EQ(board.Marks().Squares, markup.Squares);
        const QColor red = CornerOf(board, Sq("e4"));
        EXPECT_FALSE(Near(red, plainE4, 60));
        EXPECT_GT(red.red(), red.blue() + 60);
        const QColor blue = CornerOf(board, Sq("e2"));  // under the pawn, beside it
        EXPECT_GT(blue.blue(), blue.red() + 60);
        EXPECT_FALSE(Near(blue, plainE2, 60));
        EXPECT_EQ(CornerOf(board, Sq("d4")), plainD4);

        // The arrow is drawn over the picture, not into it: a point on its shaft, a
        // tenth of a square beside its middle line, is green on screen only.
        const QPoint g1 = CentreOf(board, Sq("g1"));
        const QPoint f3 = CentreOf(board, Sq("f3"));
        const QPoint middle = (g1 + f3) / 2 + QPoint(size / 20, 0);
        const QImage shown = board.grab().toImage();
        const QColor onScreen = shown.pixelColor(middle);
        EXPECT_GT(onScreen.green(), onScreen.red() + 40) << size;
        EXPECT_FALSE(Near(onScreen, board.Picture().pixelColor(middle), 40)) << size;
        // Beside the shaft by half a square: untouched.
        const QPoint aside = (g1 + f3) / 2 + QPoint(size / 2, -size / 2);
        EXPECT_EQ(shown.pixelColor(aside), board.Picture().pixelColor(aside)) << size;

        board.SetMarkup({});
        EXPECT_EQ(CornerOf(board, Sq("e4")), plainE4);
        EXPECT_EQ(board.grab().toImage().pixelColor(middle), board.Picture().pixelColor(middle));
    }
}

// The squares painted step by step equal a full repaint of the same markup.
TEST(BoardMarkup, PartialRepaintsEqualAFullOne) {
    TBrett board;
    board.SetGroesse(40);
    TMarkup markup;
    markup.Squares = {{TMarkColour::Yellow, Sq("a1")}, {TMarkColour::Green, Sq("h8")}};
    board.SetMarkup(markup);
    markup.Squares.pop_back();
    markup.Squares.push_back({TMarkColour::Red, Sq("d5")});
    board.SetMarkup(markup);
    const QImage stepwise = board.Picture();
    board.Redraw(true);
    EXPECT_EQ(stepwise, board.Picture());
}

TEST(BoardMarkup, RightButtonMarksASquareOrDrawsAnArrowInTheKeysColour) {
    TBrett board;
    board.SetGroesse(40);
    struct Drawn {
        TMarkColour Colour;
        std::int32_t From, To;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn;
    board.OnMarkup = [&](TBrett&, TMarkColour colour, std::int32_t from, std::int32_t to) {
        drawn.push_back({colour, from, to});
    };
    struct Case {
        Qt::KeyboardModifiers Keys;
        const char* From;
        const char* To;
        Drawn Expected;
    };
    const Case cases[] = {
        {Qt::NoModifier, "e4", "e4", {TMarkColour::Green, Sq("e4"), Sq("e4")}},
        {Qt::ShiftModifier, "a1", "a1", {TMarkColour::Red, Sq("a1"), Sq("a1")}},
        {Qt::AltModifier, "b1", "c3", {TMarkColour::Blue, Sq("b1"), Sq("c3")}},
        {Qt::ControlModifier, "h8", "a1", {TMarkColour::Yellow, Sq("h8"), Sq("a1")}},
        {Qt::NoModifier, "d2", "d4", {TMarkColour::Green, Sq("d2"), Sq("d4")}},
    };
    for (const Case& c : cases) {
        drawn.clear();
        QTest::mousePress(&board, Qt::RightButton, c.Keys, CentreOf(board, Sq(c.From)));
        QTest::mouseRelease(&board, Qt::RightButton, c.Keys, CentreOf(board, Sq(c.To)));
        ASSERT_EQ(drawn.size(), 1u) << c.From << c.To;
        EXPECT_TRUE(drawn[0] == c.Expected) << c.From << c.To;
    }
    // Flipped, the squares under the pointer are still the ones named.
    board.Flip();
    drawn.clear();
    QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, CentreOf(board, Sq("e2")));
    QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, CentreOf(board, Sq("e4")));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE((drawn[0] == Drawn{TMarkColour::Green, Sq("e2"), Sq("e4")}));
    // Hidden pieces: nothing to draw on.
    board.HidePieces = true;
    drawn.clear();
    QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, CentreOf(board, Sq("e2")));
    QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, CentreOf(board, Sq("e2")));
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
