#include "app/positions/tree_panel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// White's score as a small bar before its figures: White's wins, the draws, Black's wins.
class TScoreDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int barWidth = std::min(60, option.rect.width() / 3);
        QStyleOptionViewItem text = option;
        text.rect.setLeft(option.rect.left() + barWidth + 8);
        // The cell's background whole, then the figures beside the bar.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget* view = option.widget;
        (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);
        QStyledItemDelegate::paint(painter, text, index);
        const auto* model = static_cast<const TTreeModel*>(index.model());
        const TTreeRowView* row = model->Row(index.row());
        if (!row) return;
        const positions::TMoveTotals& t = row->Totals;
        const double scored = t.whiteWins + t.draws + t.blackWins;
        if (scored == 0) return;
        const QRect bar(option.rect.left() + 4, option.rect.center().y() - 4, barWidth, 8);
        const int white = int(bar.width() * t.whiteWins / scored), draws = int(bar.width() * t.draws / scored);
        painter->save();
        painter->fillRect(bar, QColor(40, 40, 40));
        painter->fillRect(QRect(bar.left(), bar.top(), white, bar.height()), QColor(240, 240, 240));
        painter->fillRect(QRect(bar.left() + white, bar.top(), draws, bar.height()), QColor(150, 150, 150));
        painter->setPen(QColor(110, 110, 110));
        painter->drawRect(bar.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize text = QStyledItemDelegate::sizeHint(option, index);
        return {text.width() + 68, text.height()};
    }
};

}  // namespace

TTreePanel::TTreePanel(QWidget* parent) : QWidget(parent), model_(new TTreeModel(this)), view_(new QTableView(this)),
                                          state_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    state_->setVisible(false);
    layout->addWidget(state_);
    layout->addWidget(view_, 1);
    view_->setModel(model_);
    // The rows' width never widens the panels' column: a narrow window keeps its list.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view_->setObjectName(QStringLiteral("TreeView"));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setItemDelegateForColumn(int(TTreeColumn::Score), new TScoreDelegate(view_));
    view_->installEventFilter(this);
    installEventFilter(this);
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { ChooseRow(index.row()); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        view_->resizeColumnsToContents();
        if (model_->rowCount() > 0) view_->selectRow(0);
    });
}

void TTreePanel::ShowState(const QString& text) {
    state_->setText(text);
    state_->setVisible(!text.isEmpty());
}

void TTreePanel::ChooseRow(int row) {
    if (const TTreeRowView* chosen = model_->Row(row)) emit MoveChosen(chosen->Code);
}

bool TTreePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        emit CancelRequested();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view_->currentIndex().isValid()) {
        ChooseRow(view_->currentIndex().row());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
