#include "store/gui/game_list_model.h"

#include <limits>

#include "store/gui/game_columns.h"
#include "store/list/game_list.h"

TGameListModel::TGameListModel(TGameList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
    for (int column = 0; column < GameColumnCount; ++column)
        captions_.append(QString::fromUtf8(GameColumnInfo(TGameColumn(column)).Caption));
}

int TGameListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_; }

int TGameListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : GameColumnCount; }

QVariant TGameListModel::data(const QModelIndex&, int) const {
    return {};  // the view draws whole rows from the game's header
}

QVariant TGameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= captions_.size()) return {};
    if (role == Qt::DisplayRole) return captions_[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (GameColumnInfo(TGameColumn(section)).Number ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

void TGameListModel::Reload(bool empty) {
    beginResetModel();
    rowCount_ = empty || list_.Busy() ? 0 : int(std::min<std::int64_t>(list_.RowCount(), std::numeric_limits<int>::max()));
    endResetModel();
}

void TGameListModel::GrowTo(std::int64_t rows) {
    const int count = int(std::min<std::int64_t>(rows, std::numeric_limits<int>::max()));
    if (count <= rowCount_) return;
    beginInsertRows(QModelIndex(), rowCount_, count - 1);
    rowCount_ = count;
    endInsertRows();
}

void TGameListModel::SetCaptions(const QStringList& captions) {
    for (int column = 0; column < captions.size() && column < captions_.size(); ++column) captions_[column] = captions[column];
    emit headerDataChanged(Qt::Horizontal, 0, GameColumnCount - 1);
}
