#pragma once
// The rows of a TGameList as a Qt model with one column per game column. It holds
// nothing per row: the view reads a row's header from the file when the row is drawn.
// While the list has a filter, the model's rows are the list's rows that show a game
// of the filter, in the list's order.

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

class TGameList;

class TGameListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TGameListModel(TGameList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The list's rows changed (opened, sorted, written): views start over. The row count
    // is taken here, so a list being worked on by another thread is never read meanwhile;
    // a list at work (empty: true) shows no rows.
    void Reload(bool empty);
    // Rows were added behind the last one (a scan found more games): views keep their place.
    void GrowTo(std::int64_t rows);
    void SetCaptions(const QStringList& captions);

    // The list's row a model row shows (-1 outside), and the model row of a list row (-1
    // when the filter hides it).
    std::int64_t ListRow(int row) const;
    int ModelRow(std::int64_t listRow) const;
    bool Filtered() const { return filtered_; }

private:
    void FindShownRows();

    TGameList& list_;
    int rowCount_ = 0;
    bool filtered_ = false;
    std::vector<std::int64_t> shown_;  // list rows, ascending, while filtered
    QStringList captions_;
};
