#include "store/gui/game_list_model.h"

#include <algorithm>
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
    const bool idle = !empty && !list_.Busy();
    filtered_ = idle && list_.Filter() != nullptr;
    shown_.clear();
    if (filtered_) FindShownRows();
    const std::int64_t rows = !idle ? 0 : filtered_ ? std::int64_t(shown_.size()) : list_.RowCount();
    rowCount_ = int(std::min<std::int64_t>(rows, std::numeric_limits<int>::max()));
    endResetModel();
}

// One pass over the rows with the filter's entries as bits: a million rows take a few
// milliseconds where a search of the filter per row would take tens.
void TGameListModel::FindShownRows() {
    const TGameFilter& filter = *list_.Filter();
    const std::int64_t entries = list_.EntryCount();
    std::vector<bool> wanted(std::size_t(std::max<std::int64_t>(entries, 0)));
    for (const std::int64_t entry : filter.Entries())
        if (entry < entries) wanted[std::size_t(entry)] = true;
    shown_.reserve(filter.Count());
    for (std::int64_t row = 0, rows = list_.RowCount(); row < rows; ++row) {
        const std::int64_t entry = list_.EntryOfRow(row);
        if (entry >= 0 && entry < entries && wanted[std::size_t(entry)]) shown_.push_back(row);
    }
}

std::int64_t TGameListModel::ListRow(int row) const {
    if (row < 0 || row >= rowCount_) return -1;
    return filtered_ ? shown_[std::size_t(row)] : row;
}

int TGameListModel::ModelRow(std::int64_t listRow) const {
    if (!filtered_) return listRow >= 0 && listRow < rowCount_ ? int(listRow) : -1;
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), listRow);
    return at != shown_.end() && *at == listRow && at - shown_.begin() < rowCount_ ? int(at - shown_.begin()) : -1;
}

void TGameListModel::GrowTo(std::int64_t rows) {
    if (filtered_) return;  // a scan's rows come in file order, before any search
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
