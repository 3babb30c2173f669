#include "store/gui/game_list_view.h"

#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "store/gui/rejilla.h"

TGameListView::TGameListView(TRejilla& rejilla, QWidget* parent) : QTreeView(parent), rejilla_(rejilla) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);  // hot tracking, drawn by the platform's style
    setAttribute(Qt::WA_Hover);
}

void TGameListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem row(option);
    // The row spans the columns exactly; the last column stretches to the view's edge.
    row.rect = QRect(-header()->offset(), option.rect.top(), header()->length(),
                     option.rect.height());
    row.state.setFlag(QStyle::State_Selected, selectionModel()->isRowSelected(index.row(), index.parent()));
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    row.state.setFlag(QStyle::State_MouseOver, viewport()->underMouse() && indexAt(mouse).row() == index.row());
    itemDelegateForIndex(index)->paint(painter, row, index);
}

void TGameListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (model() == nullptr || model()->rowCount() > 0 || rejilla_.EmptyText().isEmpty()) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     rejilla_.EmptyText());
}

bool TGameListView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = rejilla_.CellToolTip(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport());
    return true;
}
