// The game list control under the offscreen platform: rows drawn on demand under the
// header's columns at every width, elided cells with tool tips, sorting from the header
// with its indicator, a cancelled sort, extra columns, multi-selection, and choosing a
// game by double click and Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <fstream>
#include <random>
#include <tuple>

#include "store/gui/game_columns.h"
#include "store/gui/game_row_painter.h"
#include "store/gui/rejilla.h"
#include "tests/support/qt_environment.h"

namespace {

// Registering the environment during static start lets every test reach the same application
// through App(); gtest takes ownership of the object and sets it up before the first test.
QtEnvironment* const environment =
    static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(new QtEnvironment("store_gui_tests")));

QApplication& App() { return *environment->app; }

// A game text with LF line ends, the given White, Black and Date, and a one-move body. Its exact
// bytes come back in pgnDblClick.
std::string Game(const std::string& white, const std::string& black, const std::string& date) {
    return "[Event \"Ev\"]\n[Site \"?\"]\n[Date \"" + date + "\"]\n[White \"" + white + "\"]\n[Black \"" + black +
           "\"]\n[Result \"1-0\"]\n\n1. e4 1-0";
}

// Each test starts with three games in file order, Carl/Zoe 1990, Anna/Yves 1985 and Bert/Xena
// 2001 (entries 0, 1 and 2), in an 800 by 300 control that is shown and exposed, so rows are laid
// out and mouse positions land on cells.
class RejillaTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("veltrano-rejilla-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        fileName_ = (folder_ / "games.pgn").string();
        std::ofstream(fileName_, std::ios::binary)
            << Game("Carl", "Zoe", "1990.01.01") + "\n\n" + Game("Anna", "Yves", "1985.01.01") + "\n\n" +
                   Game("Bert", "Xena", "2001.01.01");
        rejilla_.resize(800, 300);
        ASSERT_EQ(rejilla_.OpenFile(fileName_), TOpenResult::Opened);
        rejilla_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&rejilla_));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The White of every row, as the control draws them.
    std::vector<std::string> DrawnWhites() {
        // Rendering the viewport runs the draw hook once for each visible row. Rows may come in
        // any order, so the vector grows to the highest row seen. The hook is cleared afterwards
        // so later paints use the default painter.
        std::vector<std::string> whites;
        rejilla_.OnPGNDrawItem = [&](QPainter&, int row, const QRect&, const TEventData& header, std::int64_t) {
            if (std::size_t(row) >= whites.size()) whites.resize(std::size_t(row) + 1);
            whites[std::size_t(row)] = header.White;
        };
        QImage image(rejilla_.View()->viewport()->size(), QImage::Format_ARGB32);
        rejilla_.View()->viewport()->render(&image);
        rejilla_.OnPGNDrawItem = nullptr;
        return whites;
    }

    // The centre of the row's first-column cell, in viewport coordinates, where QTest aims mouse
    // events on the viewport.
    QPoint RowCentre(int row) { return rejilla_.View()->visualRect(rejilla_.View()->model()->index(row, 0)).center(); }

    QHeaderView* Header() { return rejilla_.HeaderView(); }

    // sectionViewportPosition already allows for horizontal scrolling, so the click lands in the
    // middle of the section as it is shown.
    void ClickHeader(int column) {
        const QPoint at(Header()->sectionViewportPosition(column) + Header()->sectionSize(column) / 2,
                        Header()->height() / 2);
        QTest::mouseClick(Header()->viewport(), Qt::LeftButton, {}, at);
    }

    // The middle of a row's cell in the column, in the view's viewport.
    QPoint CellCentre(int row, TGameColumn column) {
        return {Header()->sectionViewportPosition(int(column)) + Header()->sectionSize(int(column)) / 2, RowCentre(row).y()};
    }

    // Members are built in declaration order, so this reference is taken before TRejilla is
    // constructed.
    QApplication& app_ = App();  // before any widget
    std::filesystem::path folder_;
    std::string fileName_;
    TRejilla rejilla_;
};

// While the hook is set, only entries are recorded: 0, 1 and 2 in file order. With the hook
// removed, the first row's pixels are scanned for any non-white one, which shows that the default
// painter drew.
TEST_F(RejillaTest, RowsAreDrawnFromTheirGamesHeaders) {
    std::vector<std::int64_t> entries;
    rejilla_.OnPGNDrawItem = [&](QPainter&, int, const QRect&, const TEventData&, std::int64_t entry) {
        entries.push_back(entry);
    };
    QImage image(rejilla_.View()->viewport()->size(), QImage::Format_ARGB32);
    rejilla_.View()->viewport()->render(&image);
    EXPECT_EQ(entries, (std::vector<std::int64_t>{0, 1, 2}));
    rejilla_.OnPGNDrawItem = nullptr;
    EXPECT_EQ(DrawnWhites(), (std::vector<std::string>{"Carl", "Anna", "Bert"}));
    // The default painter draws something in every row.
    image.fill(Qt::white);
    rejilla_.View()->viewport()->render(&image);
    const QRect firstRow = rejilla_.View()->visualRect(rejilla_.View()->model()->index(0, 0));
    bool inked = false;
    for (int x = 0; x < firstRow.width() && !inked; ++x)
        for (int y = firstRow.top(); y <= firstRow.bottom() && !inked; ++y) inked = image.pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(inked);

    // The background hook runs once per row and receives the row index.
    std::vector<int> backgrounds;
    rejilla_.OnDrawItemBackground = [&](QPainter&, int row, const QRect&, bool) { backgrounds.push_back(row); };
    rejilla_.View()->viewport()->render(&image);
    EXPECT_EQ(backgrounds, (std::vector<int>{0, 1, 2}));
}

// Sections are columns by index: 0 is file order, 1 White, 2 Black and 4 Year. A click on the
// sorted section reverses the order, and a click on another section sorts ascending. The list's
// key must match the column's Key, and the header's indicator must follow.
TEST_F(RejillaTest, HeaderSectionsSortReverseAndShowTheKey) {
    const struct {
        int button;
        std::vector<std::string> whites;
        bool descending;
    } clicks[] = {
        {1, {"Anna", "Bert", "Carl"}, false},  // White
        {1, {"Carl", "Bert", "Anna"}, true},   // White again: reversed
        {1, {"Anna", "Bert", "Carl"}, false},  // and back
        {2, {"Bert", "Anna", "Carl"}, false},  // Black: Xena, Yves, Zoe
        {4, {"Anna", "Carl", "Bert"}, false},  // Year
        {0, {"Carl", "Anna", "Bert"}, false},  // file order
    };
    for (const auto& click : clicks) {
        ClickHeader(click.button);
        EXPECT_EQ(rejilla_.List().SortKey(), GameColumnInfo(TGameColumn(click.button)).Key);
        EXPECT_EQ(DrawnWhites(), click.whites) << click.button;
        EXPECT_EQ(Header()->sortIndicatorSection(), click.button);
        EXPECT_EQ(Header()->sortIndicatorOrder(), click.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

// Enter with no current row chooses nothing. A chosen game sends its exact text and its entry.
TEST_F(RejillaTest, DoubleClickAndEnterChooseTheGame) {
    QSignalSpy chosen(&rejilla_, &TRejilla::pgnDblClick);
    QWidget* viewport = rejilla_.View()->viewport();
    QTest::keyClick(rejilla_.View(), Qt::Key_Return);  // nothing selected yet
    EXPECT_EQ(chosen.count(), 0);
    // A real double click: press and release, then the second press as a double click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCentre(1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, RowCentre(1));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toByteArray().toStdString(), Game("Anna", "Yves", "1985.01.01"));
    EXPECT_EQ(chosen[0][1].toInt(), 1);
    // A click makes row 2 current, and Enter then chooses it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCentre(2));
    QTest::keyClick(rejilla_.View(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[1][1].toInt(), 2);
}

TEST_F(RejillaTest, SeveralRowsCanBeSelected) {
    QWidget* viewport = rejilla_.View()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCentre(0));
    // Ctrl adds the clicked row to the selection instead of replacing it.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowCentre(2));
    EXPECT_EQ(rejilla_.SelectedRows(), (std::vector<std::int64_t>{0, 2}));
}

// Anna is row 1 in file order, row 0 when sorted by White, and row 2 when reversed; the current
// index and the selection move with her.
TEST_F(RejillaTest, CurrentGameStaysCurrentInItsNewRow) {
    QTest::mouseClick(rejilla_.View()->viewport(), Qt::LeftButton, {}, RowCentre(1));  // Anna
    ClickHeader(1);
    EXPECT_EQ(rejilla_.View()->currentIndex().row(), 0);
    EXPECT_EQ(rejilla_.SelectedRows(), (std::vector<std::int64_t>{0}));
    ClickHeader(1);  // reversed: Anna is last
    EXPECT_EQ(rejilla_.View()->currentIndex().row(), 2);
}

TEST_F(RejillaTest, CancelledSortKeepsTheEarlierOrder) {
    ClickHeader(1);  // White, ascending
    for (int column : {2, 1}) {  // a new key, and the reversal of the same key
        // The hook turns cmNoCancel into cmCancel, which stops the sort the click starts. Both a
        // new key and a reversal must leave the key, the drawn order and the indicator at White
        // ascending.
        rejilla_.List().OnPGNTrace = [](int, TCancelMode& mode) {
            if (mode == TCancelMode::cmNoCancel) mode = TCancelMode::cmCancel;
        };
        ClickHeader(column);
        // Cleared so that later sorts run to completion.
        rejilla_.List().OnPGNTrace = nullptr;
        EXPECT_EQ(rejilla_.List().SortKey(), TSortKey::White) << column;
        EXPECT_EQ(DrawnWhites(), (std::vector<std::string>{"Anna", "Bert", "Carl"})) << column;
        EXPECT_EQ(Header()->sortIndicatorSection(), 1);
        EXPECT_EQ(Header()->sortIndicatorOrder(), Qt::AscendingOrder);
    }
}

// Rows: Carl (entry 0), Anna (1), Bert (2). The filter keeps Carl and Bert through a sort,
// maps the view's rows to the list's for selecting, stepping and choosing, and gives way
// to every game again with the current game kept.
TEST_F(RejillaTest, AFilterShowsItsGamesOnlyAndKeepsThemThroughASort) {
    QSignalSpy changed(&rejilla_, &TRejilla::filterChanged);
    // The entries are given as {2, 0}, yet rows show in the list's order, Carl before Bert.
    rejilla_.SetFilter(TGameFilter(std::vector<std::int64_t>{2, 0}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(DrawnWhites(), (std::vector<std::string>{"Carl", "Bert"}));
    EXPECT_EQ(rejilla_.ShownRowCount(), 2);
    // ShowRow is refused for a list row that the filter hides.
    EXPECT_FALSE(rejilla_.ShowRow(1)) << "Anna is hidden";
    ClickHeader(1);  // White: list rows Anna 0, Bert 1, Carl 2
    EXPECT_EQ(DrawnWhites(), (std::vector<std::string>{"Bert", "Carl"}));

    // After the sort, view row 1 is list row 2, which is Carl.
    QTest::mouseClick(rejilla_.View()->viewport(), Qt::LeftButton, {}, RowCentre(1));  // Carl
    EXPECT_EQ(rejilla_.SelectedRows(), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(rejilla_.CurrentRow(), 2);
    std::int64_t wrapped = -1;
    // Stepping forward past the last shown row returns -1 and stores the wrapped-to row in
    // wrapped; stepping back from Carl skips hidden Anna at list row 0.
    EXPECT_EQ(rejilla_.NextShownRow(true, wrapped), -1);  // Carl is the last shown
    EXPECT_EQ(wrapped, 1);                                // so it wraps to Bert
    EXPECT_EQ(rejilla_.NextShownRow(false, wrapped), 1);  // Bert, not the hidden Anna

    QSignalSpy chosen(&rejilla_, &TRejilla::pgnDblClick);
    // Enter reports the file entry, 0 for Carl, not the view row or the list row.
    QTest::keyClick(rejilla_.View(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][1].toInt(), 0) << "Carl's game, not the list's second row";

    // Passing nullopt removes the filter, so every game shows again in White order.
    rejilla_.SetFilter(std::nullopt);
    EXPECT_EQ(DrawnWhites(), (std::vector<std::string>{"Anna", "Bert", "Carl"}));
    EXPECT_EQ(rejilla_.CurrentRow(), 2) << "Carl stays current";
}

TEST_F(RejillaTest, DeletingAShownGameKeepsTheOthersShown) {
    // Entries 1 and 2 are shown. Deleting entry 1 drops it from the filter, and deleting the
    // hidden entry 0 renumbers the rest, so Bert goes from entry 2 to entry 0 and stays shown.
    // Reload refreshes the control after each deletion.
    rejilla_.SetFilter(TGameFilter(std::vector<std::int64_t>{1, 2}));
    ASSERT_TRUE(rejilla_.List().DeleteGame(1));  // Anna
    rejilla_.Reload();
    EXPECT_EQ(DrawnWhites(), (std::vector<std::string>{"Bert"}));
    ASSERT_TRUE(rejilla_.List().DeleteGame(0));  // Carl, hidden
    rejilla_.Reload();
    EXPECT_EQ(DrawnWhites(), (std::vector<std::string>{"Bert"}));
    EXPECT_EQ(rejilla_.Filter()->Entries(), (std::vector<std::int64_t>{0}));
}

// The Note column shows only while the filter has a note or a mark. Entry 0's note shows as given,
// and the marked entry 1 shows the text set through SetMarkedNote. A filter with neither hides the
// column again.
TEST_F(RejillaTest, TheNoteColumnShowsNotesAndMarksWhileAFilterHasThem) {
    EXPECT_FALSE(rejilla_.ColumnShown(TGameColumn::Note));
    TGameFilter filter;
    filter.Add(0, "ply 23");
    filter.Add(1);
    filter.SetMarked(1, true);
    rejilla_.SetMarkedNote(QStringLiteral("changed"));
    rejilla_.SetFilter(filter);
    EXPECT_TRUE(rejilla_.ColumnShown(TGameColumn::Note));
    EXPECT_EQ(rejilla_.NoteOf(0), "ply 23");
    EXPECT_EQ(rejilla_.NoteOf(1), "changed");
    rejilla_.SetFilter(TGameFilter(std::vector<std::int64_t>{0}));
    EXPECT_FALSE(rejilla_.ColumnShown(TGameColumn::Note));
}

// Settings written before the note column came hold one section fewer.
TEST_F(RejillaTest, AColumnStateWithoutTheNoteColumnStillRestores) {
    // The state is saved from a plain header with one section fewer, section 1 at 222 and section
    // 2 hidden. Restoring it must apply both, keep all GameColumnCount sections, and leave Note
    // hidden.
    QStandardItemModel older(0, GameColumnCount - 1);
    QTreeView olderView;
    olderView.setModel(&older);
    olderView.header()->resizeSection(1, 222);
    olderView.header()->setSectionHidden(2, true);
    ASSERT_TRUE(rejilla_.RestoreColumnState(olderView.header()->saveState()));
    EXPECT_EQ(Header()->sectionSize(1), 222);
    EXPECT_FALSE(rejilla_.ColumnShown(TGameColumn::Black));
    EXPECT_EQ(Header()->count(), GameColumnCount);
    EXPECT_FALSE(rejilla_.ColumnShown(TGameColumn::Note)) << "no filter, no notes";
}

// Header sections and row cells share their x positions in a narrow list and a wide one,
// also once the narrow one has scrolled to its right end; no row is wider than the columns.
TEST_F(RejillaTest, CellsStayUnderTheirHeaderSectionsAtEveryWidth) {
    // At widths 300 and 1600, each scrolled to the left and to the right end, row 0's cells are
    // taken from the draw hook. Each cell's left edge and width must match its header section,
    // mapped into the control's coordinates.
    for (const int width : {300, 1600}) {
        rejilla_.resize(width, 300);
        QApplication::processEvents();
        for (const bool scrolled : {false, true}) {
            QScrollBar* bar = rejilla_.View()->horizontalScrollBar();
            bar->setValue(scrolled ? bar->maximum() : 0);
            QApplication::processEvents();
            QVector<TGameCell> cells;
            QRect rowRect;
            rejilla_.OnPGNDrawItem = [&](QPainter&, int row, const QRect& rect, const TEventData&, std::int64_t) {
                if (row == 0) cells = rejilla_.Cells(rowRect = rect);
            };
            QImage image(rejilla_.View()->viewport()->size(), QImage::Format_ARGB32);
            rejilla_.View()->viewport()->render(&image);
            rejilla_.OnPGNDrawItem = nullptr;
            ASSERT_EQ(cells.size(), DefaultColumnCount) << width;
            QWidget* rows = rejilla_.View()->viewport();
            for (const TGameCell& cell : cells) {
                const int section = int(cell.Column);
                const int headerLeft =
                    Header()->viewport()->mapTo(&rejilla_, QPoint(Header()->sectionViewportPosition(section), 0)).x();
                EXPECT_EQ(rows->mapTo(&rejilla_, cell.Rect.topLeft()).x(), headerLeft) << width << " " << section;
                EXPECT_EQ(cell.Rect.width(), Header()->sectionSize(section)) << width << " " << section;
            }
            // The row rect runs exactly from the first cell's left edge to the last cell's right
            // edge, and the last cell reaches at least the viewport's right edge.
            EXPECT_EQ(rowRect.left(), cells.front().Rect.left()) << width;
            EXPECT_EQ(rowRect.right(), cells.back().Rect.right()) << width;
            EXPECT_GE(cells.back().Rect.right(), rows->width() - 1) << "the last column reaches the edge";
        }
    }
}

// At 30 pixels "Carl" does not fit, so the cell's tool tip gives the whole text and the fitted
// text ends in an ellipsis. At 200 pixels it fits and the tip is empty, as it is for a point below
// the three rows.
TEST_F(RejillaTest, TextThatDoesNotFitIsElidedAndShownAsToolTip) {
    Header()->resizeSection(int(TGameColumn::White), 30);
    const QPoint white = CellCentre(0, TGameColumn::White);
    EXPECT_EQ(rejilla_.CellToolTip(white), "Carl");
    EXPECT_TRUE(FittedCellText("Carl", TGameColumn::White, 30, rejilla_.View()->font()).endsWith(QChar(0x2026)));
    Header()->resizeSection(int(TGameColumn::White), 200);
    EXPECT_EQ(rejilla_.CellToolTip(CellCentre(0, TGameColumn::White)), "");
    EXPECT_EQ(rejilla_.CellToolTip(QPoint(5, rejilla_.View()->viewport()->height() - 2)), "") << "below the rows";
}

// Columns from DefaultColumnCount on start hidden. A shown Date column is drawn last and sorts by
// the Year key: Anna 1985, Carl 1990, Bert 2001.
TEST_F(RejillaTest, ExtraColumnsShowTheirValuesAndSortByTheirKeys) {
    for (int column = DefaultColumnCount; column < GameColumnCount; ++column)
        EXPECT_FALSE(rejilla_.ColumnShown(TGameColumn(column)));
    rejilla_.SetColumnShown(TGameColumn::Date, true);
    ASSERT_TRUE(rejilla_.ColumnShown(TGameColumn::Date));
    QVector<TGameColumn> columns;
    rejilla_.OnPGNDrawItem = [&](QPainter&, int, const QRect& rect, const TEventData&, std::int64_t) {
        columns.clear();
        for (const TGameCell& cell : rejilla_.Cells(rect)) columns.push_back(cell.Column);
    };
    QImage image(rejilla_.View()->viewport()->size(), QImage::Format_ARGB32);
    rejilla_.View()->viewport()->render(&image);
    rejilla_.OnPGNDrawItem = nullptr;
    EXPECT_EQ(columns.back(), TGameColumn::Date);
    ClickHeader(int(TGameColumn::Date));
    EXPECT_EQ(rejilla_.List().SortKey(), TSortKey::Year);
    EXPECT_EQ(DrawnWhites(), (std::vector<std::string>{"Anna", "Carl", "Bert"}));

    // Round has no key: a click changes nothing, and the indicator stays where it was.
    rejilla_.SetColumnShown(TGameColumn::Round, true);
    const int indicator = Header()->sortIndicatorSection();
    ClickHeader(int(TGameColumn::Round));
    EXPECT_EQ(rejilla_.List().SortKey(), TSortKey::Year);
    EXPECT_EQ(Header()->sortIndicatorSection(), indicator);
}

// Each column added from the header's menu shows whole within the rows' width, however
// many were added before it.
TEST_F(RejillaTest, AnAddedColumnIsInSight) {
    // Checked after each addition: the section starts inside the viewport, ends within its width,
    // and keeps at least half its default width.
    for (int column = DefaultColumnCount; column < GameColumnCount; ++column) {
        rejilla_.SetColumnShown(TGameColumn(column), true);
        const int left = Header()->sectionViewportPosition(column);
        EXPECT_GE(left, 0) << column;
        EXPECT_LE(left + Header()->sectionSize(column), rejilla_.View()->viewport()->width()) << column;
        EXPECT_GE(Header()->sectionSize(column), GameColumnInfo(TGameColumn(column)).DefaultWidth / 2) << column;
    }
}

TEST(GameColumns, CellTexts) {
    TEventData header;
    header.White = "Ann";
    header.Year = 1999;
    header.Month = 3;
    header.Day = 0;
    header.WhiteElo = 2450;
    header.ECO = "B12";
    const struct {
        TGameColumn column;
        const char* text;
    } cases[] = {
        {TGameColumn::Number, "42"},       {TGameColumn::White, "Ann"},  {TGameColumn::Year, "1999"},
        {TGameColumn::Date, "1999.03.??"}, {TGameColumn::Round, ""},     {TGameColumn::WhiteElo, "2450"},
        {TGameColumn::BlackElo, ""},       {TGameColumn::ECO, "B12"},    {TGameColumn::Moves, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GameCellText(c.column, header, 41), c.text) << int(c.column);
    header.Year = 0;
    // With no year the Date cell is empty, even though a month is set.
    EXPECT_EQ(GameCellText(TGameColumn::Date, header, 0), "");
    // The round as read, its number only for a record without the text.
    for (const auto& [text, number, shown] : {std::tuple{"1.2", 1, "1.2"}, {"?", 0, ""}, {"", 7, "7"}}) {
        // Round text "1.2" is shown as read and "?" shows as empty; only an empty text falls back
        // to the number, 7.
        header.RoundText = text;
        header.Round = std::uint16_t(number);
        EXPECT_EQ(GameCellText(TGameColumn::Round, header, 0), shown) << text;
    }
}

// A "?" site is left out, event and site are joined with ", ", and an empty event leaves the site
// alone.
TEST(GameRowPainter, EventAndSite) {
    TEventData header;
    header.Event = "Open";
    header.Site = "?";
    EXPECT_EQ(EventAndSiteText(header), "Open");
    header.Site = "Linares";
    EXPECT_EQ(EventAndSiteText(header), "Open, Linares");
    header.Event = "";
    EXPECT_EQ(EventAndSiteText(header), "Linares");
}

}  // namespace
