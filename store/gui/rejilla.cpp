#include "store/gui/rejilla.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "store/gui/game_list_model.h"
#include "store/gui/game_list_view.h"
#include "store/gui/game_row_delegate.h"

TRejilla::TRejilla(QWidget* parent)
    : QWidget(parent), model_(new TGameListModel(list_, this)), view_(new TGameListView(*this, this)) {
    view_->setModel(model_);
    view_->setItemDelegate(new TGameRowDelegate(*this, view_));
    view_->installEventFilter(this);
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { ChooseRow(index.row()); });
    // Scrolled to the end while a scan runs: the rows found so far come.
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (showsFound_ && value == view_->verticalScrollBar()->maximum()) model_->GrowTo(found_);
    });
    list_.OnPGNDblClick = [this](const std::string& game, std::int32_t id) {
        emit pgnDblClick(QByteArray(game.data(), qsizetype(game.size())), id);
    };
    BuildHeader();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

TRejilla::~TRejilla() = default;

QTreeView* TRejilla::View() const { return view_; }

QHeaderView* TRejilla::HeaderView() const { return view_->header(); }

void TRejilla::BuildHeader() {
    QHeaderView* header = HeaderView();
    header->setStretchLastSection(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setMinimumSectionSize(24);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int column = 0; column < GameColumnCount; ++column) {
        header->resizeSection(column, GameColumnInfo(TGameColumn(column)).DefaultWidth);
        header->setSectionHidden(column, column >= DefaultColumnCount);
    }
    connect(header, &QHeaderView::sectionClicked, this, &TRejilla::HeaderClicked);
    connect(header, &QHeaderView::customContextMenuRequested, this, &TRejilla::ShowColumnMenu);
    connect(header, &QHeaderView::sectionResized, this, [this] {
        // Only a drag of the user's makes the widths his; the last column's stretching does not.
        if (!settingWidths_ && QApplication::mouseButtons() & Qt::LeftButton) columnsSetByUser_ = true;
    });
    ShowSortIndicator();
}

void TRejilla::SetHeaderCaptions(const QStringList& captions) { model_->SetCaptions(captions); }

void TRejilla::SetColumnShown(TGameColumn column, bool shown) {
    QHeaderView* header = HeaderView();
    if (shown == ColumnShown(column)) return;
    const int lastBefore = LastShownColumn();
    header->setSectionHidden(int(column), !shown);
    if (shown && header->sectionSize(int(column)) < header->minimumSectionSize())
        header->resizeSection(int(column), GameColumnInfo(column).DefaultWidth);
    if (shown) BringIntoView(column, lastBefore);
    ShowSortIndicator();
}

int TRejilla::LastShownColumn() const {
    const QHeaderView* header = HeaderView();
    for (int visual = header->count() - 1; visual >= 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
    return -1;
}

// A column added at the right edge would land beyond the rows' width, after the last
// column's stretch: that column gives its stretch back, Event and Site give way as far
// as they can, and what still does not fit is scrolled to.
void TRejilla::BringIntoView(TGameColumn column, int lastBefore) {
    QVector<int> widths = ColumnWidths();
    if (lastBefore >= 0 && lastBefore != int(column))
        widths[lastBefore] = std::min(widths[lastBefore], GameColumnInfo(TGameColumn(lastBefore)).DefaultWidth);
    FitColumnWidths(widths);
    view_->doItemsLayout();  // the scroll range follows the new widths at once
    const QHeaderView* header = HeaderView();
    QScrollBar* bar = view_->horizontalScrollBar();
    const int left = header->sectionPosition(int(column));
    const int right = left + header->sectionSize(int(column));
    const int room = view_->viewport()->width();
    if (right - bar->value() > room) bar->setValue(right - room);
    if (left < bar->value()) bar->setValue(left);
}

bool TRejilla::ColumnShown(TGameColumn column) const { return !HeaderView()->isSectionHidden(int(column)); }

void TRejilla::ShowColumnMenu(const QPoint& pos) {
    QMenu menu(this);
    // The game number always stays: it is the one column that tells the game's place in the file.
    for (int column = 1; column < GameColumnCount; ++column) {
        QAction* action = menu.addAction(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        action->setCheckable(true);
        action->setChecked(ColumnShown(TGameColumn(column)));
        connect(action, &QAction::toggled, this, [this, column](bool shown) { SetColumnShown(TGameColumn(column), shown); });
    }
    menu.exec(HeaderView()->mapToGlobal(pos));
}

QVector<int> TRejilla::ColumnWidths() const {
    QVector<int> widths;
    for (int column = 0; column < GameColumnCount; ++column) widths.push_back(HeaderView()->sectionSize(column));
    return widths;
}

void TRejilla::SetColumnWidths(const QVector<int>& widths) {
    settingWidths_ = true;
    for (int column = 0; column < widths.size() && column < GameColumnCount; ++column)
        HeaderView()->resizeSection(column, std::max(widths[column], CellWidthForWidestValue(TGameColumn(column), font())));
    settingWidths_ = false;
}

void TRejilla::FitColumnWidths(QVector<int> widths) {
    int total = 0;
    for (int column = 0; column < widths.size(); ++column) {
        widths[column] = std::max(widths[column], CellWidthForWidestValue(TGameColumn(column), font()));
        if (!HeaderView()->isSectionHidden(column)) total += widths[column];
    }
    const int eventSite = int(TGameColumn::EventSite);
    const int excess = total - view_->viewport()->width();
    if (excess > 0 && eventSite < widths.size())
        widths[eventSite] = std::max(HeaderView()->minimumSectionSize(), widths[eventSite] - excess);
    SetColumnWidths(widths);
}

QVector<TGameCell> TRejilla::Cells(const QRect& row) const {
    QVector<TGameCell> cells;
    const QHeaderView* header = HeaderView();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column)) continue;
        cells.push_back({TGameColumn(column),
                         QRect(header->sectionViewportPosition(column), row.top(), header->sectionSize(column), row.height())});
    }
    return cells;
}

QByteArray TRejilla::ColumnState() const { return HeaderView()->saveState(); }

bool TRejilla::RestoreColumnState(const QByteArray& state) {
    settingWidths_ = true;
    const bool restored = !state.isEmpty() && HeaderView()->restoreState(state);
    settingWidths_ = false;
    columnsSetByUser_ = columnsSetByUser_ || restored;
    ShowNoteColumn();  // the notes' column follows the filter, not the settings
    ShowSortIndicator();
    return restored;
}

TOpenResult TRejilla::OpenFile(const std::string& fileName) {
    const TOpenResult result = list_.OpenFile(fileName);
    Reload();
    return result;
}

void TRejilla::HeaderClicked(int section) {
    const std::optional<TSortKey> key = GameColumnInfo(TGameColumn(section)).Key;
    if (key)
        SortBy(*key);
    else
        ShowSortIndicator();  // the header flipped its arrow on the click: put it back
}

void TRejilla::SortBy(TSortKey key) {
    if (suspended_ || list_.Busy()) {
        ShowSortIndicator();
        return;
    }
    requestedKey_ = key;
    previousKey_ = list_.SortKey();
    currentEntry_ = list_.EntryOfRow(CurrentRow());
    if (OnSortRequest)
        OnSortRequest(key);
    else
        SortDone(list_.SortByCancellable(key));
}

void TRejilla::SortDone(bool completed) {
    if (completed) {
        const bool reversed = requestedKey_ == previousKey_ && requestedKey_ != TSortKey::FileOrder;
        descending_ = reversed && !descending_;
    }
    Reload();
    ShowEntry(currentEntry_);
}

void TRejilla::ShowEntry(std::int64_t entry) {
    if (entry < 0) return;
    for (std::int64_t row = 0, rows = list_.RowCount(); row < rows; ++row) {
        if (list_.EntryOfRow(row) == entry) {
            ShowRow(row);
            return;
        }
    }
}

void TRejilla::ShowSortIndicator() {
    if (suspended_) return;  // the key is the worker's until it has finished
    QHeaderView* header = HeaderView();
    for (int column = 0; column < GameColumnCount; ++column) {
        if (GameColumnInfo(TGameColumn(column)).Key == list_.SortKey() && !header->isSectionHidden(column)) {
            header->setSortIndicator(column, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
            return;
        }
    }
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

void TRejilla::Reload() {
    if (std::exchange(growOnReload_, false) && list_.RowCount() >= model_->rowCount() && !list_.Busy())
        model_->GrowTo(list_.RowCount());
    else
        model_->Reload(suspended_ && emptyWhileSuspended_);
    view_->doItemsLayout();  // lay the rows out now, not on the view's next idle turn
    if (list_.SortKey() == TSortKey::FileOrder) descending_ = false;  // a file just opened, too
    ShowSortIndicator();
}

void TRejilla::Suspend(bool empty) {
    suspended_ = true;
    emptyWhileSuspended_ = empty;
    showsFound_ = growOnReload_ = false;
    if (empty) Reload();
    view_->viewport()->update();
}

void TRejilla::Resume() {
    suspended_ = false;
    emptyWhileSuspended_ = false;
    growOnReload_ = std::exchange(showsFound_, false);
    ShowSortIndicator();  // a click meanwhile turned the header's arrow
    view_->viewport()->update();
}

void TRejilla::ShowGamesFound(std::int64_t found) {
    if (!suspended_ || !emptyWhileSuspended_) return;
    showsFound_ = true;
    found_ = found;
    // The view lays all its rows out again each time rows come, at about a tenth of what
    // finding them cost, and the scan waits meanwhile. So rows come by themselves in
    // doubling steps up to a bound, and beyond it when the player scrolls to the end.
    const std::int64_t rows = model_->rowCount();
    if (rows == 0 || LastRowInView())
        model_->GrowTo(found);
    else if (rows < RowsComingUnasked && found >= 2 * rows)
        model_->GrowTo(std::min(found, RowsComingUnasked));
}

// Asked of the laid-out rows: a scroll bar not yet updated after a growth says nothing.
bool TRejilla::LastRowInView() const {
    if (!view_->isVisible()) return false;
    const QRect last = view_->visualRect(model_->index(model_->rowCount() - 1, 0));
    return last.isValid() && last.intersects(view_->viewport()->rect());
}

bool TRejilla::ShowRow(std::int64_t row) {
    if (showsFound_ && row < found_) model_->GrowTo(found_);
    const QModelIndex index = model_->index(model_->ModelRow(row), 0);
    if (!index.isValid()) return false;
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
    return true;
}

std::vector<std::int64_t> TRejilla::SelectedRows() const {
    std::vector<std::int64_t> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows.push_back(model_->ListRow(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::int64_t TRejilla::CurrentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->ListRow(current.row()) : -1;
}

std::int64_t TRejilla::NextShownRow(bool forward, std::int64_t& wrapped) const {
    const int rows = model_->rowCount();
    wrapped = rows == 0 ? -1 : model_->ListRow(forward ? 0 : rows - 1);
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return wrapped;
    return model_->ListRow(current.row() + (forward ? 1 : -1));
}

std::int64_t TRejilla::ShownRowCount() const { return model_->rowCount(); }

void TRejilla::SetFilter(std::optional<TGameFilter> filter) {
    const std::int64_t entry = list_.EntryOfRow(CurrentRow());
    list_.SetFilter(std::move(filter));
    Reload();
    ShowNoteColumn();
    ShowEntry(entry);
    emit filterChanged();
}

void TRejilla::SetMarkedNote(const QString& note) {
    markedNote_ = note;
    view_->viewport()->update();
}

QString TRejilla::NoteOf(std::int64_t entry) const {
    const TGameFilter* filter = list_.Filter();
    if (filter == nullptr) return {};
    QString note = QString::fromStdString(std::string(filter->NoteOf(entry)));
    if (filter->Marked(entry)) note = note.isEmpty() ? markedNote_ : note + QStringLiteral(" · ") + markedNote_;
    return note;
}

void TRejilla::ShowNoteColumn() {
    const TGameFilter* filter = list_.Filter();
    SetColumnShown(TGameColumn::Note, filter != nullptr && (filter->HasNotes() || filter->HasMarks()));
}

bool TRejilla::LoadRow(int row, std::int64_t& entry) {
    if (showsFound_) {
        entry = row;
        list_.LoadFoundRowTags(entry);
        return true;
    }
    if (suspended_ || list_.Busy()) return false;
    entry = list_.EntryOfRow(model_->ListRow(row));
    if (entry < 0) return false;
    list_.LoadRowTags(entry);
    return true;
}

void TRejilla::DrawRow(QPainter& painter, int row, const QRect& rect) {
    std::int64_t entry = -1;
    if (!LoadRow(row, entry)) return;
    if (OnPGNDrawItem)
        OnPGNDrawItem(painter, row, rect, list_.Header(), entry);
    else
        DrawGameRow(painter, Cells(rect), list_.Header(), entry, view_->font(), NoteOf(entry));
}

QString TRejilla::CellToolTip(const QPoint& viewportPos) {
    const QModelIndex index = view_->indexAt(viewportPos);
    const int column = HeaderView()->logicalIndexAt(viewportPos.x());
    std::int64_t entry = -1;
    if (!index.isValid() || column < 0 || !LoadRow(index.row(), entry)) return {};
    const QString text = GameCellText(TGameColumn(column), list_.Header(), entry, NoteOf(entry));
    const int width = HeaderView()->sectionSize(column);
    return FittedCellText(text, TGameColumn(column), width, view_->font()) == text ? QString() : text;
}

void TRejilla::ChooseRow(int row) {
    if (showsFound_)
        list_.ChooseFoundGame(row);
    else if (!suspended_)
        list_.ChooseRow(model_->ListRow(row));
}

bool TRejilla::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (view_->selectionModel()->hasSelection()) ChooseRow(view_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
