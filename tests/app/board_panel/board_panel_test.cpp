// The board panel: square size from its room, piece set by size, coordinate labels, the
// list header's columns, and the board beside the notation in the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QPushButton>
#include <QDockWidget>
#include <QHeaderView>
#include <QTreeView>

#include "app/board_panel/board_layout.h"
#include "app/board_panel/board_panel.h"
#include "app/board_panel/board_settings.h"
#include "app/window/main_form.h"
#include "app/workspace/workspace.h"
#include "rules/squares.h"
#include "store/gui/game_row_painter.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/board_drag.h"

namespace {

// Splitter positions map to stepped square sizes; the table pairs values at each step's edges. For
// example, 199 gives 16 and 200 gives 21. Positions of 32 and 0 stay at 16, and 5000 is held at
// 80.
TEST(BoardPanelLayout, SplitterPositionGivesTheSquareSize) {
    struct Case { int splitterLeft, size; };
    const Case cases[] = {{32, 16},  {0, 16},   {199, 16},  {200, 21}, {231, 21}, {232, 25}, {264, 29},
                          {296, 33}, {328, 37}, {351, 37},  {352, 40}, {391, 40}, {392, 45}, {424, 49},
                          {464, 54}, {496, 58}, {543, 58},  {544, 64}, {608, 72}, {671, 72}, {672, 80},
                          {5000, 80}};
    for (const Case& c : cases) EXPECT_EQ(SquareSizeForSplitter(c.splitterLeft), c.size) << c.splitterLeft;
}

// Unstepped sizing takes the shorter side less the 32 px frame, over eight, rounded down, then
// clamps it between 16 and the largest allowed. For example, 707 gives (707 - 32) / 8 = 84.375, so
// 84.
TEST(BoardPanelLayout, SquareSizeFollowsTheRoomBothWays) {
    struct Case { QSize room; int largest; bool stepped; int size; };
    const Case cases[] = {
        {{700, 700}, 300, false, 83},   // (700 - 32) / 8
        {{1200, 700}, 300, false, 83},  // the shorter side decides, whichever it is
        {{700, 1200}, 300, false, 83},
        {{707, 707}, 300, false, 84},
        {{2000, 2000}, 130, false, 130},  // no larger than the screen allows
        {{100, 900}, 300, false, 16},     // never below the smallest
        {{0, 0}, 300, false, 16},
        {{700, 700}, 300, true, 80},      // a user strip keeps the old steps
        {{400, 1200}, 300, true, 45},
        {{10, 10}, 300, true, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SquareSizeForRoom(c.room, c.largest, c.stepped), c.size)
            << c.room.width() << "x" << c.room.height() << " stepped " << c.stepped;
    // The screen sets an upper bound: 1920x1080 allows 131 and 1024x600 allows 71. A very large
    // screen is held at TBrett::MaxGroesse.
    EXPECT_EQ(LargestSquareSizeForScreen({1920, 1080}), 131);
    EXPECT_EQ(LargestSquareSizeForScreen({1024, 600}), 71);
    EXPECT_EQ(LargestSquareSizeForScreen({7680, 4320}), TBrett::MaxGroesse);
}

// Sizes with no set of their own, here 16 and 50, fall back to WinboardF40. Size 32 gets F32, not
// a Winboard set.
TEST(BoardPanelLayout, PieceSetBySquareSize) {
    struct Case { int size; TFigurenset set; };
    const Case cases[] = {{21, TFigurenset::WinboardF21}, {32, TFigurenset::F32},  {33, TFigurenset::WinboardF33},
                          {37, TFigurenset::WinboardF37}, {80, TFigurenset::WinboardF80}, {16, TFigurenset::WinboardF40},
                          {40, TFigurenset::WinboardF40}, {50, TFigurenset::WinboardF40}};
    for (const Case& c : cases) EXPECT_EQ(PieceSetForSquareSize(c.size), c.set) << c.size;
}

TEST(BoardPanelLayout, ListHeaderColumnsShareTheWidth) {
    // The shares of 1260 are a twelfth (105), a fifth (252) twice, a third (420), a fourteenth
    // (90) and a ninth (140).
    EXPECT_EQ(ListHeaderWidths(1260), (QVector<int>{105, 252, 252, 420, 90, 140}));
}

TEST(BoardPanel, RoomSetsSizeSetCentredPanelAndLabels) {
    struct Case { QSize room; int size; TFigurenset set; };
    // Each size follows the shorter side: 200 gives (200 - 32) / 8 = 21, 692 gives 82, and 600
    // gives 71. At 160, (160 - 32) / 8 = 16, which takes WinboardF40.
    for (const Case c : {Case{{200, 233}, 21, TFigurenset::WinboardF21}, Case{{160, 160}, 16, TFigurenset::WinboardF40},
                         Case{{700, 692}, 82, TFigurenset::WinboardF40}, Case{{1000, 600}, 71, TFigurenset::WinboardF40}}) {
        TBoardPanel panel;
        panel.resize(c.room);
        panel.show();
        // show() and resize settle through events, so the checks wait until the panel really has
        // the room's size.
        ASSERT_TRUE(WaitUntil([&] { return panel.size() == c.room; }));
        // The room's size, or the screen's when that is smaller.
        const int s = std::min(c.size, LargestSquareSizeForScreen(panel.screen()->size()));
        EXPECT_EQ(panel.Tablero->Groesse(), s);
        EXPECT_EQ(panel.Tablero->Figuren(), c.set);
        // The board sits 16 px inside PanelFondo on every side, which makes PanelFondo 8 * s + 32
        // square.
        EXPECT_EQ(panel.Tablero->geometry(), QRect(16, 16, 8 * s, 8 * s));
        EXPECT_EQ(panel.PanelFondo->size(), QSize(8 * s + 32, 8 * s + 32));
        // Square and centred: what is left over lies evenly on both sides.
        const QRect framed = panel.PanelFondo->geometry();
        // right() is inclusive, hence the - 1 when measuring the gap on the far side. One pixel of
        // difference allows for an odd leftover.
        EXPECT_LE(std::abs(framed.left() - (c.room.width() - framed.right() - 1)), 1) << s;
        EXPECT_LE(std::abs(framed.top() - (c.room.height() - framed.bottom() - 1)), 1) << s;
        // Because the size is rounded down from (side - 32) / 8, the shorter side exceeds the
        // frame by fewer than 8 pixels.
        EXPECT_LT(std::min(c.room.width(), c.room.height()) - framed.width(), 8) << s;
        for (bool second : {false, true})
            for (int i = 1; i <= 16; ++i) {
                const QLabel* label = panel.CoordinateLabel(second, i);
                // On an unflipped board, labels 1 to 8 read ranks 8 down to 1 and labels 9 to 16
                // read files a to h, in both sets.
                EXPECT_EQ(label->text(), i <= 8 ? QString::number(9 - i) : QString(QChar(u'a' + i - 9)));
                EXPECT_FALSE(label->isHidden());
                // Each label is centred on its rank or file, in the middle of the margin.
                const QPoint centre = label->geometry().center();
                // along is the centre of the label's rank or file: the 16 px margin plus whole
                // squares plus half a square. For s = 21, label 1 sits at 16 + 10 = 26.
                const int along = 16 + (i <= 8 ? i - 1 : i - 9) * s + s / 2;
                // across is the middle of one margin: 8 on the near edge, or 8 * s + 24 (16 + 8 *
                // s + 8) on the far one. The first set puts ranks near and files far; the second
                // set mirrors this.
                const int across = second ? (i <= 8 ? 8 * s + 24 : 8) : (i <= 8 ? 8 : 8 * s + 24);
                EXPECT_NEAR(i <= 8 ? centre.y() : centre.x(), along, 1) << s << " label " << i;
                EXPECT_NEAR(i <= 8 ? centre.x() : centre.y(), across, 1) << s << " label " << i;
            }
    }
}

TEST(BoardPanel, SquareSizeAndBoundsSurviveInTheSettings) {
    ClearSettings();
    {
        TBoardPanel panel;
        panel.SetSquareSize(45);
        panel.LayoutBoard();
        QSettings settings;
        SaveBoardSettings(settings, panel);
    }
    QSettings settings;
    EXPECT_EQ(settings.value("Tablero/Amplitud").toInt(), 45);
    // 8 * 45 + 32 = 392, PanelFondo's width at that square size.
    EXPECT_EQ(settings.value("Paneles/PanelFondo/Width").toInt(), 8 * 45 + 32);
    EXPECT_EQ(settings.value("Tablero/Left").toInt(), 16);
    TBoardPanel restored;
    LoadBoardSettings(settings, restored);
    EXPECT_EQ(restored.Tablero->Groesse(), 45);
    // Loading re-derives the piece set from the size; 45 has a set of its own.
    EXPECT_EQ(restored.Tablero->Figuren(), TFigurenset::WinboardF45);
}

TEST(MainWindowBoard, ShowsTheGamesFinalPositionAndTakesLegalMoves) {
    ClearSettings();
    TMainForm window;
    window.resize(1100, 700);
    window.show();
    TBrett& board = *window.BoardPanel->Tablero;
    // Recomputes the expected size from the panel's current room and screen, with unstepped
    // sizing, so it holds after any resize.
    const auto fitsThePanel = [&] {
        const QWidget& panel = *window.BoardPanel;
        return board.Groesse() == SquareSizeForRoom(panel.size(), LargestSquareSizeForScreen(panel.screen()->size()), false);
    };
    EXPECT_TRUE(WaitUntil(fitsThePanel));
    // The divider beside the board moves freely, and the board follows it.
    const int before = board.Groesse();
    // Widening the notation dock to all but 300 px squeezes the board panel, and the board shrinks
    // with it.
    window.resizeDocks({window.NotationPanel}, {window.width() - 300}, Qt::Horizontal);
    EXPECT_TRUE(WaitUntil([&] { return window.BoardPanel->width() < 320 && fitsThePanel(); })) << board.Groesse();
    EXPECT_LT(board.Groesse(), before);
    window.ShowGame("[Event \"x\"]\n[White \"a\"]\n[Black \"b\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 *", 1);
    TSchachbrett position;
    board.GetBoard(position);
    EXPECT_EQ(position[SquareFromName("f3")], Knight);
    EXPECT_EQ(position[SquareFromName("e5")], -Pawn);

    // d7 holds Black's own pawn, so the drag is refused and the knight stays on b8.
    DragOnBoard(board, "b8", "d7");  // blocked by its own pawn
    board.GetBoard(position);
    EXPECT_EQ(position[SquareFromName("b8")], -Knight);
    DragOnBoard(board, "b8", "c6");
    board.GetBoard(position);
    EXPECT_EQ(position[SquareFromName("c6")], -Knight);
    EXPECT_EQ(position[SquareFromName("b8")], Empty);
}

TEST(MainWindowBoard, ListColumnsFollowTheListWidth) {
    ClearSettings();
    TMainForm window;
    window.resize(1200, 700);
    window.show();
    const auto rowsWidth = [&] { return window.Rejilla->View()->viewport()->width(); };
    // The wait lasts until the layout has caught up, that is, until column 1 holds a fifth of the
    // viewport's width.
    ASSERT_TRUE(WaitUntil([&] { return window.Rejilla->ColumnWidths()[1] == rowsWidth() / 5; }));
    EXPECT_EQ(window.Rejilla->ColumnWidths()[2], rowsWidth() / 5);
    // Numbers never get less room than their widest value needs.
    const QVector<int> widths = window.Rejilla->ColumnWidths();
    // The number column takes a twelfth of the width, but never less than its widest value needs
    // in the list's font.
    EXPECT_EQ(widths[0], std::max(rowsWidth() / 12, CellWidthForWidestValue(TGameColumn::Number, window.Rejilla->font())));
    EXPECT_GE(widths[4], CellWidthForWidestValue(TGameColumn::Year, window.Rejilla->font()));
    // and the six columns fit the rows without a scroll bar, also in a narrow list: a tab
    // beside the board of a narrow window, whose short list shows a vertical scroll bar.
    window.resize(800, 400);
    window.Workspace->TabbedLayout();
    window.ListPanel->raise();
    // The list must be the front tab and narrower than 400 px before the header's length is
    // compared with the rows.
    ASSERT_TRUE(WaitUntil([&] { return PanelInFront(*window.ListPanel) && rowsWidth() < 400; })) << rowsWidth();
    EXPECT_TRUE(WaitUntil([&] { return window.Rejilla->HeaderView()->length() <= rowsWidth(); }))
        << window.Rejilla->HeaderView()->length() << " " << rowsWidth();
}

}  // namespace
