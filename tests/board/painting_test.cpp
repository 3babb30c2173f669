// The board's picture: sizes, flipping and coordinates, piece sets, hidden pieces,
// suspended painting and repainting only what changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>

#include "board_test_support.h"
#include "rules/position.h"

namespace {

// Position after 1.e4, which the suspended board is given without being painted.
const std::string afterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

// The cases show 5 and MaxGroesse+1 becoming 32 and -37 becoming 37, while 10, 99 and MaxGroesse
// stay as set. Both the picture and the widget are always 8 squares of the resulting size.
TEST(BoardPainting, SquareSizeStaysWithinItsLimits) {
    struct Case { int set, expected; };
    constexpr int most = TBrett::MaxGroesse;
    for (const Case c : {Case{5, 32}, Case{most + 1, 32}, Case{-37, 37}, Case{10, 10}, Case{99, 99}, Case{most, most}}) {
        TBrett board;
        board.SetGroesse(c.set);
        EXPECT_EQ(board.Groesse(), c.expected) << c.set;
        EXPECT_EQ(board.Picture().size(), QSize(8 * c.expected, 8 * c.expected));
        EXPECT_EQ(board.size(), QSize(8 * c.expected, 8 * c.expected));
    }
}

// At size 40, index 0 (a1) sits at (0, 280) upright and at (280, 0) flipped, so (300, 10) falls on
// it. The flipped a1 must match the upright one in every pixel, coordinate text included. With
// coordinates off, the square's image differs.
TEST(BoardPainting, FlippedBoardShowsA1TopRightWithItsOwnCoordinate) {
    TBrett board;
    board.SetGroesse(40);
    board.SetShowCoordinates(true);
    const QImage a1Upright = SquareImage(board, Sq("a1"));
    EXPECT_EQ(board.SquareRect(0).topLeft(), QPoint(0, 280));
    board.Flip();
    EXPECT_EQ(board.SquareRect(0).topLeft(), QPoint(280, 0));
    EXPECT_EQ(board.IndexAt(QPoint(300, 10)), 0);
    // Same logical square, same colour, same piece, same text "11".
    EXPECT_EQ(SquareImage(board, Sq("a1")), a1Upright);
    board.SetShowCoordinates(false);
    EXPECT_NE(SquareImage(board, Sq("a1")), a1Upright);
}

// An empty board keeps pieces out of the sampled centre pixels. a1 takes the dark colour while h1
// stays white. A light-square pattern fills h1 with its colour, and nullptr brings back plain
// white.
TEST(BoardPainting, DarkSquaresTakeTheirColourFromA1) {
    TBrett board;
    board.SetGrundstellung(false);
    board.SetBlackSquareColor(QColor(169, 192, 216));
    EXPECT_EQ(board.Picture().pixelColor(CentreOf(board, Sq("a1"))), QColor(169, 192, 216));
    EXPECT_EQ(board.Picture().pixelColor(CentreOf(board, Sq("h1"))), QColor(255, 255, 255));
    QPixmap pattern(8, 8);
    pattern.fill(QColor(10, 120, 30));
    board.SetWhiteSquarePattern(&pattern);
    EXPECT_EQ(board.Picture().pixelColor(CentreOf(board, Sq("h1"))), QColor(10, 120, 30));
    board.SetWhiteSquarePattern(nullptr);
    EXPECT_EQ(board.Picture().pixelColor(CentreOf(board, Sq("h1"))), QColor(255, 255, 255));
}

// A full redraw with HidePieces on paints just the squares. Redraw(false) after unhiding repaints
// only what differs from what was painted, which is nothing, so only Redraw(true) brings the
// pieces back.
TEST(BoardPainting, HiddenPiecesLeaveOnlySquaresUntilAFullRedraw) {
    TBrett empty;
    empty.SetGrundstellung(false);
    TBrett board;
    const QImage withPieces = board.Picture();
    board.HidePieces = true;
    board.Redraw(true);
    EXPECT_EQ(board.Picture(), empty.Picture());
    board.HidePieces = false;
    board.Redraw(false);
    EXPECT_EQ(board.Picture(), empty.Picture()) << "nothing differs from the painted state";
    board.Redraw(true);
    EXPECT_EQ(board.Picture(), withPieces);
}

// While suspended, neither Redraw(false) nor RedrawSquare changes the picture. After resuming, one
// Redraw(false) paints the whole new position.
TEST(BoardPainting, SuspendedPaintingPaintsNothingThenOnlyTheDifferences) {
    const TFenPosition position = PositionFromFen(afterE4);
    TBrett expected;
    expected.SetPosition(position.Board, position.Zug);

    TBrett board;
    const QImage start = board.Picture();
    board.PaintingSuspended = true;
    board.SetPosition(position.Board, position.Zug);
    board.Redraw(false);
    board.RedrawSquare(Sq("e4"));
    EXPECT_EQ(board.Picture(), start);
    board.PaintingSuspended = false;
    board.Redraw(false);
    EXPECT_EQ(board.Picture(), expected.Picture());
}

// The frame colour appears one pixel in from both the top-left and the bottom-right corners. Calls
// on indexes 10 and 120 leave e2 alone. Only RedrawSquare on e2 removes its frame.
TEST(BoardPainting, FrameMarksASquareUntilItIsRedrawn) {
    TBrett board;
    const QImage plain = SquareImage(board, Sq("e2"));
    board.FrameSquare(Sq("e2"), QColor(253, 205, 100));
    const QImage framed = SquareImage(board, Sq("e2"));
    EXPECT_NE(framed, plain);
    EXPECT_EQ(framed.pixelColor(1, 1), QColor(253, 205, 100));
    EXPECT_EQ(framed.pixelColor(framed.width() - 2, framed.height() - 2), QColor(253, 205, 100));
    board.FrameSquare(10, Qt::red);   // a border cell: nothing
    board.RedrawSquare(120);
    board.RedrawSquare(Sq("e2"));
    EXPECT_EQ(SquareImage(board, Sq("e2")), plain);
}

// The clipboard image is converted to RGB32 so its format matches Picture() for the comparison;
// the odd size 21 is used.
TEST(BoardPainting, CopiedPictureIsTheBoardsPicture) {
    TBrett board;
    board.SetGroesse(21);
    board.CopyPicture();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), board.Picture());
}

// Checks every built-in set from F32 through WinboardF80, each of the 12 cells at the set's own
// size. Total alpha divided by 255 must exceed an eighth of the cell area, for example over 200
// full pixels at size 40. At least one pixel must be partly transparent, and the top-left pixel
// fully transparent.
TEST(BoardPieceSets, EveryBuiltInSetDrawsEveryPieceSmoothlyAtItsSize) {
    for (int set = int(TFigurenset::F32); set <= int(TFigurenset::WinboardF80); ++set) {
        TPieceSet pieces;
        pieces.SetBuiltIn(TFigurenset(set));
        const int size = PieceSizeOf(TFigurenset(set));
        for (int cell = 1; cell <= 12; ++cell) {
            const QImage image = pieces.Piece(cell, size).toImage();
            int coverage = 0, partial = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    coverage += alpha;
                    partial += alpha > 0 && alpha < 255;
                }
            EXPECT_GT(coverage / 255, size * size / 8) << set << " cell " << cell;
            EXPECT_GT(partial, 0) << "anti-aliased edges, set " << set << " cell " << cell;
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        }
    }
}

// At the same size 37, the listed squares must differ between the two sets.
TEST(BoardPieceSets, TheTwoDesignsDiffer) {
    TBrett classic;
    classic.SetGroesse(37);
    classic.SetFiguren(TFigurenset::WinboardF37);
    TBrett round;
    round.SetGroesse(37);
    round.SetFiguren(TFigurenset::F32);
    for (const char* square : {"a1", "b1", "c1", "d1", "e1", "e2", "e8"})
        EXPECT_NE(SquareImage(classic, Sq(square)), SquareImage(round, Sq(square))) << square;
}

// A strip of twelve cells: a black disc on each mask, the picture's colour per cell.
QString WriteStrip(const QTemporaryDir& dir, int width, int height) {
    // p is half the height: pictures fill the top row and masks the bottom row, each cell p wide.
    // The loop stops at 12 cells or at the first cell that would not fit. At 300x50, p is 25 and
    // twelve cells fill 300 exactly, while at 299 only eleven fit.
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    const int p = height / 2;
    for (int cell = 0; cell < 12 && (cell + 1) * p <= width; ++cell) {
        const QRect picture(cell * p, 0, p, p);
        strip.setPixelColor(picture.center(), QColor(200, 0, 0));
        for (int y = p / 4; y < 3 * p / 4; ++y)
            for (int x = p / 4; x < 3 * p / 4; ++x) {
                strip.setPixelColor(cell * p + x, y, QColor(200, 0, 0));
                strip.setPixelColor(cell * p + x, p + y, Qt::black);
            }
    }
    // The width in the name keeps strips of different widths in separate files.
    const QString name = dir.filePath(QStringLiteral("strip%1.bmp").arg(width));
    strip.save(name);
    return name;
}

// ShowError collects messages instead of showing them. The 300x50 strip gives 25-pixel pieces.
// SquareRect(12) is e2's square, whose corner lies outside the red block and shows the white
// square colour.
TEST(BoardPieceSets, UserStripAcceptedOnlyWithTwelveCells) {
    QTemporaryDir dir;
    QStringList messages;
    TBrett board;
    board.SetGroesse(25);
    board.ShowError = [&](const QString& message) { messages << message; };

    const QString good = WriteStrip(dir, 300, 50);
    board.SetUserFiguren(good);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(board.Figuren(), TFigurenset::User);
    EXPECT_EQ(board.UserFiguren(), good);
    EXPECT_EQ(board.Pieces().PieceSize(), 25);
    // The masked picture shows on e2, the square colour around it.
    EXPECT_EQ(board.Picture().pixelColor(CentreOf(board, Sq("e2"))), QColor(200, 0, 0));
    EXPECT_EQ(board.Picture().pixelColor(board.SquareRect(12).topLeft() + QPoint(1, 1)), QColor(255, 255, 255));

    // A 299-wide strip is rejected with one message, the set falls back to WinboardF33, and the
    // user file name is cleared.
    board.SetUserFiguren(WriteStrip(dir, 299, 50));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Ungültige Maße der Bitmap.")});
    EXPECT_EQ(board.Figuren(), TFigurenset::WinboardF33);
    EXPECT_TRUE(board.UserFiguren().isEmpty());

    messages.clear();
    // A path that does not exist and a file holding text each report their own distinct message.
    board.SetUserFiguren(dir.filePath(QStringLiteral("missing.bmp")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("File not found.")});

    messages.clear();
    QFile junk(dir.filePath(QStringLiteral("junk.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    board.SetUserFiguren(junk.fileName());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Bitmap konnte nicht geladen werden.")});
}

// The accepted strips are 120x20 and 1200x200, with cells of 10 and 100 and exactly twelve cells
// across. 108x19 and 1212x202 are both rejected as BadSize.
TEST(BoardPieceSets, StripSizeLimits) {
    QTemporaryDir dir;
    struct Case { int width, height; TStripError expected; };
    for (const Case c : {Case{120, 20, TStripError::Ok}, Case{108, 19, TStripError::BadSize},
                         Case{1200, 200, TStripError::Ok}, Case{1212, 202, TStripError::BadSize}}) {
        TPieceSet pieces;
        EXPECT_EQ(pieces.LoadStrip(WriteStrip(dir, c.width, c.height)), c.expected) << c.width << "x" << c.height;
    }
}

}  // namespace
