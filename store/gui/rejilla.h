#pragma once
// TRejilla: the game list control. It shows the games of one open file as rows under a
// header of resizable columns (six at first, more from the header's menu); a click on a
// column's header sorts by its key, and the header shows the key and the direction. A
// row's header is read only when the row is drawn. A game chosen by double click or Enter
// raises OnPGNDblClick (and pgnDblClick). File and game operations go through List();
// call Reload() after changing its rows.

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "store/gui/game_row_painter.h"
#include "store/list/game_list.h"

class QHeaderView;
class QTreeView;
class TGameListModel;
class TGameListView;

class TRejilla : public QWidget {
    Q_OBJECT
public:
    // Draws one row: painter, row, rectangle, the game's header and its entry index.
    using TPGNDrawItemEvent =
        std::function<void(QPainter& painter, int row, const QRect& rect, const TEventData& gameHeader, std::int64_t gameIndex)>;
    TPGNDrawItemEvent OnPGNDrawItem;
    // Paints a row's background instead of the style's item background.
    std::function<void(QPainter& painter, int row, const QRect& rect, bool selected)> OnDrawItemBackground;
    // Runs a sort the header asked for, for instance on a worker thread; it ends with
    // SortDone. Without it the list sorts at once.
    std::function<void(TSortKey key)> OnSortRequest;

    explicit TRejilla(QWidget* parent = nullptr);
    ~TRejilla() override;

    TGameList& List() { return list_; }
    TOpenResult OpenFile(const std::string& fileName);
    void SortBy(TSortKey key);
    // A sort has ended; completed is false when it was cancelled and the order kept. The
    // game that was current stays current in its new row.
    void SortDone(bool completed);
    void Reload();
    // While the list is worked on by another thread: no row is drawn or chosen; empty
    // also shows no rows at all (a file being opened).
    void Suspend(bool empty);
    void Resume();
    // While a file is being opened (suspended empty): its games found so far show as rows
    // in file order, which can be drawn, scrolled and chosen; sorting waits for the end.
    // Past the first tens of thousands, rows come when the view is scrolled to its end.
    // After Resume, the next Reload adds the rest behind them, keeping the current row.
    void ShowGamesFound(std::int64_t found);
    bool ShowsGamesFound() const { return showsFound_; }

    // Selects the row, makes it current and scrolls to it; false when it is not shown.
    bool ShowRow(std::int64_t row);
    // Rows selected, ascending.
    std::vector<std::int64_t> SelectedRows() const;
    // The current row, -1 when none.
    std::int64_t CurrentRow() const;
    // The shown row after (or before) the current one; the first (or last) when there is
    // no current row; -1 past the end (wrapped is then the first or last, -1 with none).
    std::int64_t NextShownRow(bool forward, std::int64_t& wrapped) const;

    // The filter: the list shows only its games, in the list's order, kept while sorting,
    // saving and deleting. The current game stays current when the filter keeps it.
    void SetFilter(std::optional<TGameFilter> filter);
    const TGameFilter* Filter() const { return list_.Filter(); }
    // Games shown (the filter's games the list has, or every row).
    std::int64_t ShownRowCount() const;
    // A game's mark in the note column when the filter keeps it although it no longer matches.
    void SetMarkedNote(const QString& note);
    // What the note column shows for a game: the filter's note and the mark.
    QString NoteOf(std::int64_t entry) const;

    // Columns: captions in TGameColumn order, widths by column, the cells of a row under
    // the shown header sections, left to right.
    void SetHeaderCaptions(const QStringList& captions);
    // A column the player adds is fitted in beside the others, or scrolled to.
    void SetColumnShown(TGameColumn column, bool shown);
    bool ColumnShown(TGameColumn column) const;
    QVector<int> ColumnWidths() const;
    // Widths by column; a column of numbers or results never gets less than its widest
    // usual value needs.
    void SetColumnWidths(const QVector<int>& widths);
    // The same, except that what the numbers' least widths add beyond the rows' width is
    // taken from Event and Site, so that the columns still fit without scrolling.
    void FitColumnWidths(QVector<int> widths);
    bool ColumnsSetByUser() const { return columnsSetByUser_; }
    QVector<TGameCell> Cells(const QRect& row) const;
    // The header's widths, order and shown columns, to keep in the settings.
    QByteArray ColumnState() const;
    bool RestoreColumnState(const QByteArray& state);

    QTreeView* View() const;
    QHeaderView* HeaderView() const;
    // The sort direction the header shows: descending after sorting by the same key again.
    bool SortDescending() const { return descending_; }

    // Used by the view: the row's content, unless a long operation is running; the whole
    // text of the cell under a point of the view when it does not fit, else nothing.
    void DrawRow(QPainter& painter, int row, const QRect& rect);
    QString CellToolTip(const QPoint& viewportPos);

signals:
    void pgnDblClick(const QByteArray& pgnGame, int gameID);
    // The filter was set, changed or dropped.
    void filterChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader();
    void HeaderClicked(int section);
    void ShowColumnMenu(const QPoint& pos);
    int LastShownColumn() const;  // by place; -1 when none is shown
    void BringIntoView(TGameColumn column, int lastBefore);
    void ShowSortIndicator();
    void ChooseRow(int row);
    void ShowEntry(std::int64_t entry);
    // Reads the row's header into List().Header(); false while no row may be read.
    bool LoadRow(int row, std::int64_t& entry);
    bool LastRowInView() const;
    // Shows the note column while the filter has notes or marks.
    void ShowNoteColumn();

    TGameList list_;
    TGameListModel* model_;
    TGameListView* view_;
    bool suspended_ = false;
    bool descending_ = false;
    bool emptyWhileSuspended_ = false;
    bool showsFound_ = false;     // rows of a scan still running
    std::int64_t found_ = 0;      // games that scan has found; the rows may lag behind
    static constexpr std::int64_t RowsComingUnasked = 1 << 16;
    bool growOnReload_ = false;   // those rows stay at the next Reload
    TSortKey requestedKey_ = TSortKey::FileOrder;
    TSortKey previousKey_ = TSortKey::FileOrder;
    std::int64_t currentEntry_ = -1;  // the current row's game, found again after a sort
    bool columnsSetByUser_ = false;
    bool settingWidths_ = false;
    QString markedNote_;
};
