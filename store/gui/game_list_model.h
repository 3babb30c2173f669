#pragma once
// The rows of a TGameList as a Qt list model. It holds nothing per row: the delegate
// reads a row's header from the file when the row is drawn.

#include <QAbstractListModel>

class TGameList;

class TGameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    TGameListModel(TGameList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The list's rows changed (opened, sorted, written): views start over. The row count
    // is taken here, so a list being opened on another thread is never read meanwhile.
    void Reload();

private:
    TGameList& list_;
    int rowCount_ = 0;
};
