#pragma once
// The rows of a TGameList as a Qt model with one column per game column. It holds
// nothing per row: the view reads a row's header from the file when the row is drawn.

#include <QAbstractTableModel>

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

private:
    TGameList& list_;
    int rowCount_ = 0;
    QStringList captions_;
};
