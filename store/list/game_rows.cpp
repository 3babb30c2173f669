#include "store/list/game_rows.h"

#include <numeric>

void TGameRows::Reset(std::int64_t entryCount) {
    fileRows_.resize(static_cast<std::size_t>(entryCount));
    std::iota(fileRows_.begin(), fileRows_.end(), std::int64_t{0});
    order_.clear();
}

void TGameRows::Clear() {
    fileRows_.clear();
    order_.clear();
}

std::int64_t TGameRows::EntryOfRow(std::int64_t row) const {
    if (row < 0 || row >= Count()) return -1;
    const auto index = static_cast<std::size_t>(row);
    return fileRows_[order_.empty() ? index : static_cast<std::size_t>(order_[index])];
}

void TGameRows::AppendRow(std::int64_t entry) {
    fileRows_.push_back(entry);
    if (!order_.empty()) order_.push_back(Count() - 1);
}

void TGameRows::ShiftForNewEntry(std::int64_t entry) {
    for (auto& shown : fileRows_)
        if (shown >= entry) ++shown;
}

void TGameRows::InsertRow(std::int64_t row, std::int64_t entry) {
    fileRows_.insert(fileRows_.begin() + row, entry);
    for (auto& position : order_)
        if (position >= row) ++position;
    if (!order_.empty()) order_.insert(order_.begin() + row, row);
}

void TGameRows::RemoveRow(std::int64_t row) {
    if (row < 0 || row >= Count()) return;
    const std::int64_t entry = EntryOfRow(row);
    std::int64_t position = row;
    if (!order_.empty()) {
        position = order_[static_cast<std::size_t>(row)];
        order_.erase(order_.begin() + row);
        for (auto& other : order_)
            if (other > position) --other;
    }
    fileRows_.erase(fileRows_.begin() + position);
    for (auto& shown : fileRows_)
        if (shown > entry) --shown;
}

std::vector<std::int64_t>& TGameRows::StartOrder() {
    order_.resize(fileRows_.size());
    std::iota(order_.begin(), order_.end(), std::int64_t{0});
    return order_;
}
