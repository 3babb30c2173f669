#pragma once
// The rows of the game list under a header of resizable columns that scrolls with them.
// Each row is drawn whole by its TRejilla (one header read per row, not per cell); a
// tool tip shows the whole text of a cell that ends with "…".

#include <QTreeView>

class TRejilla;

class TGameListView : public QTreeView {
    Q_OBJECT
public:
    TGameListView(TRejilla& rejilla, QWidget* parent = nullptr);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TRejilla& rejilla_;
};
