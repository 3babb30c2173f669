#pragma once
// The opening tree panel: for the board's position one row per move played from it in
// the open file, most played first. A double click or Enter plays the row's move; while
// the index is built the panel shows the progress, and Esc stops it.

#include <QWidget>

#include "app/positions/tree_model.h"

class QLabel;
class QTableView;

class TTreePanel : public QWidget {
    Q_OBJECT
public:
    explicit TTreePanel(QWidget* parent = nullptr);

    TTreeModel& Model() { return *model_; }
    QTableView* View() const { return view_; }
    // The line above the rows: progress, a cancelled build, or nothing.
    void ShowState(const QString& text);

signals:
    void MoveChosen(positions::TMoveCode move);
    void CancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseRow(int row);

    TTreeModel* model_;
    QTableView* view_;
    QLabel* state_;
};
