#include "store/gui/game_list_model.h"

#include <limits>

#include "store/game_list.h"

TGameListModel::TGameListModel(TGameList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

int TGameListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return rowCount_;
}

QVariant TGameListModel::data(const QModelIndex& index, int role) const {
    // The item text is the row number, as the list's own items carry it.
    if (role == Qt::DisplayRole && index.isValid()) return index.row();
    return {};
}

void TGameListModel::Reload() {
    beginResetModel();
    rowCount_ = list_.Busy() ? 0 : int(std::min<std::int64_t>(list_.RowCount(), std::numeric_limits<int>::max()));
    endResetModel();
}
