/*
 * Maps each row to a game entry: fileRows_ keeps entries in file order and, while sorted, order_
 * gives each row's file-order position, so sorting permutes only order_ and an empty order_ means
 * file order.
 */
#include "store/list/game_rows.h"

#include <algorithm>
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
    // Example: fileRows_ {0, 1, 2} and order_ {2, 0, 1} make row 0 show entry 2.
    return fileRows_[order_.empty() ? index : static_cast<std::size_t>(order_[index])];
}

void TGameRows::AppendRow(std::int64_t entry) {
    fileRows_.push_back(entry);
    // The new row's position is the last one, so a sorted list shows it at the bottom.
    if (!order_.empty()) order_.push_back(Count() - 1);
}

void TGameRows::ShiftForNewEntry(std::int64_t entry) {
    // Call before InsertRow for the same entry: called afterwards, it would raise the new row's
    // own entry too.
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
    const std::int64_t entry = EntryOfRow(row);
    if (entry >= 0) RemoveEntries(std::span(&entry, 1));
}

void TGameRows::RemoveEntries(std::span<const std::int64_t> removed) {
    if (removed.empty()) return;
    // Each kept row's new file-order position, -1 for a row that goes.
    std::vector<std::int64_t> newPosition(fileRows_.size(), -1);
    std::size_t kept = 0;
    for (std::size_t position = 0; position < fileRows_.size(); ++position) {
        const std::int64_t entry = fileRows_[position];
        const auto at = std::lower_bound(removed.begin(), removed.end(), entry);
        // Removed must be ascending for lower_bound; each kept entry drops by the count of removed
        // entries below it, so {0, 1, 2, 3, 4} minus {1, 3} becomes {0, 1, 2}.
        if (at != removed.end() && *at == entry) continue;
        newPosition[position] = std::int64_t(kept);
        fileRows_[kept++] = entry - (at - removed.begin());
    }
    fileRows_.resize(kept);
    std::size_t row = 0;
    for (const std::int64_t position : order_)
        if (newPosition[std::size_t(position)] >= 0) order_[row++] = newPosition[std::size_t(position)];
    order_.resize(row);
}

std::vector<std::int64_t>& TGameRows::StartOrder() {
    order_.resize(fileRows_.size());
    std::iota(order_.begin(), order_.end(), std::int64_t{0});
    return order_;
}
