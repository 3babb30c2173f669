// The board's marks: the last move's two squares and the king in check, painted under the
// pieces in every theme, and kept right by the repaints of only what changed.
#include <gtest/gtest.h>

#include <QPainter>

#include "board/board_colours.h"
#include "board/board_marks.h"
#include "board_test_support.h"
#include "rules/position.h"
#include "rules/squares.h"

namespace {

const std::string scholarsMate = "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4";

// A pixel in the square's corner, where no piece reaches.
QColor CornerOf(const TBrett& board, int square) {
    return board.Picture().pixelColor(board.SquareRect(SquareToIndex64(std::uint8_t(square))).topLeft() + QPoint(1, 1));
}

QColor Tinted(QRgb square, QRgb tint) {
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(QColor(square));
    QPainter(&pixel).fillRect(0, 0, 1, 1, QColor::fromRgba(tint));
    return pixel.pixelColor(0, 0);
}

int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// What the board shows equals what it paints afresh for the same state.
void ExpectSameAsFullRedraw(TBrett& board, const char* step) {
    const QImage incremental = board.Picture();
    board.Redraw(true);
    EXPECT_EQ(incremental, board.Picture()) << step;
}

TEST(BoardMarks, CheckedKingSquare) {
    struct Case { std::string fen; std::int32_t side; const char* king; };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", White, nullptr},
        {scholarsMate, Black, "e8"},
        {scholarsMate, White, nullptr},  // the side not to move is never marked
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", White, nullptr},
        {"4k3/8/8/8/8/8/8/4KR2 b - - 0 1", Black, nullptr},
        {"3k4/8/8/8/8/8/8/4KQ2 b - - 0 1", Black, nullptr},
        {"3k4/8/8/8/8/8/8/3QK3 b - - 0 1", Black, "d8"},
        {"k7/8/8/8/8/6n1/8/7K w - - 0 1", White, "h1"},  // a knight's check
    };
    for (const Case& c : cases) {
        const TFenPosition position = PositionFromFen(c.fen);
        EXPECT_EQ(CheckedKingSquare(position.Board, c.side), c.king ? Sq(c.king) : 0) << c.fen;
    }
    TSchachbrett noKing = PositionFromFen(scholarsMate).Board;
    noKing[Sq("e8")] = Empty;
    EXPECT_EQ(CheckedKingSquare(noKing, Black), 0);
    EXPECT_EQ(CheckedKingSquare(StartBoard, 0), 0);
}

// The tint of a last move stands apart from both square colours of every theme, on
// either colour, and leaves the other squares as they are.
TEST(BoardMarks, LastMoveTintsBothSquaresVisiblyInEveryTheme) {
    for (const TBoardTheme& theme : BoardThemes()) {
        SCOPED_TRACE(theme.Name);
        const TBoardColours& colours = theme.Colours;
        TBrett board;
        board.SetColours(colours);
        const TFenPosition afterNf3 = PositionFromFen("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1");
        board.SetPosition(afterNf3.Board, afterNf3.Zug, {Sq("g1"), Sq("f3")});
        EXPECT_EQ(board.Marks().LastMove, (TLastMove{Sq("g1"), Sq("f3")}));
        EXPECT_EQ(CornerOf(board, Sq("g1")), Tinted(colours.Dark, colours.LastMove));
        EXPECT_EQ(CornerOf(board, Sq("f3")), Tinted(colours.Light, colours.LastMove));
        for (const char* square : {"g1", "f3"})
            for (const QRgb plain : {colours.Light, colours.Dark})
                EXPECT_GE(Distance(CornerOf(board, Sq(square)), QColor(plain)), 40) << square;
        EXPECT_EQ(CornerOf(board, Sq("e2")), QColor(colours.Light));
        EXPECT_EQ(CornerOf(board, Sq("e1")), QColor(colours.Dark));
        board.SetMarkLastMove(false);
        EXPECT_EQ(CornerOf(board, Sq("g1")), QColor(colours.Dark));
        EXPECT_EQ(CornerOf(board, Sq("f3")), QColor(colours.Light));
    }
}

TEST(BoardMarks, MarksFollowMovesAndPositionsThroughPartialRepaints) {
    TBrett board;
    board.SetColours(BoardThemes()[1].Colours);
    EXPECT_EQ(board.Marks(), TBoardMarks{});
    ASSERT_TRUE(board.MakeMove(Sq("g1"), Sq("f3"), false, 0));
    EXPECT_EQ(board.Marks().LastMove, (TLastMove{Sq("g1"), Sq("f3")}));
    ExpectSameAsFullRedraw(board, "a move made");
    ASSERT_TRUE(board.MakeMove(Sq("g8"), Sq("f6"), false, 0));
    EXPECT_EQ(board.Marks().LastMove, (TLastMove{Sq("g8"), Sq("f6")}));
    ExpectSameAsFullRedraw(board, "the next move: the first one's squares lose their tint");

    const TFenPosition mate = PositionFromFen(scholarsMate);
    board.SetPosition(mate.Board, mate.Zug, {Sq("h5"), Sq("f7")});
    EXPECT_EQ(board.Marks(), (TBoardMarks{{Sq("h5"), Sq("f7")}, Sq("e8"), {}}));
    ExpectSameAsFullRedraw(board, "a position with a check");
    // The same position again, the move not known: only the marks' squares change.
    board.SetPosition(mate.Board, mate.Zug);
    EXPECT_EQ(board.Marks(), (TBoardMarks{{}, Sq("e8"), {}}));
    ExpectSameAsFullRedraw(board, "the last move forgotten");
    board.SetGrundstellung(true);
    EXPECT_EQ(board.Marks(), TBoardMarks{});
    ExpectSameAsFullRedraw(board, "the start position");
}

TEST(BoardMarks, CheckGlowsUnderTheKingWhileSwitchedOnAndThePiecesShow) {
    const TFenPosition mate = PositionFromFen(scholarsMate);
    TBrett unmarked;
    unmarked.SetMarkCheck(false);
    unmarked.SetPosition(mate.Board, mate.Zug);
    TBrett board;
    board.SetPosition(mate.Board, mate.Zug);
    ASSERT_EQ(board.Marks().Check, Sq("e8"));
    // Beside the king, halfway up the square's left edge: red, where it was the square's colour.
    const QPoint edge = board.SquareRect(SquareToIndex64(std::uint8_t(Sq("e8")))).topLeft() + QPoint(2, board.Groesse() / 2);
    const QColor glow = board.Picture().pixelColor(edge);
    EXPECT_GT(glow.red(), glow.green() + 60) << glow.name().toStdString();
    EXPECT_NE(SquareImage(board, Sq("e8")), SquareImage(unmarked, Sq("e8")));
    EXPECT_EQ(SquareImage(board, Sq("d8")), SquareImage(unmarked, Sq("d8")));

    board.SetMarkCheck(false);
    EXPECT_EQ(board.Marks(), TBoardMarks{});
    EXPECT_EQ(board.Picture(), unmarked.Picture());
    board.SetMarkCheck(true);
    board.HidePieces = true;  // the marks would give the pieces away
    board.Redraw(true);
    EXPECT_EQ(board.Marks(), TBoardMarks{});
}

}  // namespace
