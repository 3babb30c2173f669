#pragma once
// The rows of the game list: which game entry each row shows. Rows are held in file
// order; while the list is sorted a permutation gives, for each row, the file-order
// position it shows. Entry indices of rows follow insertions and removals of entries.

#include <cstdint>
#include <span>
#include <vector>

class TGameRows {
public:
    void Reset(std::int64_t entryCount);  // one row per entry, in file order
    void Clear();

    std::int64_t Count() const { return std::int64_t(fileRows_.size()); }
    std::int64_t EntryOfRow(std::int64_t row) const;  // -1 outside the rows

    // A row at the end for entry e (which is the last entry).
    void AppendRow(std::int64_t entry);
    // Entry e was put in front of the old entry e: rows move their indices up.
    void ShiftForNewEntry(std::int64_t entry);
    // A row for entry e at the given row (file order only).
    void InsertRow(std::int64_t row, std::int64_t entry);
    // Removes the row and its entry; rows keep showing the same games in the same order.
    void RemoveRow(std::int64_t row);
    // Removes the rows of these entries (ascending, each once) and the entries, in one pass.
    void RemoveEntries(std::span<const std::int64_t> removed);

    // Sorting: the permutation (file-order positions, one per row); empty in file order.
    bool InFileOrder() const { return order_.empty(); }
    void BackToFileOrder() { order_.clear(); }
    std::vector<std::int64_t>& StartOrder();
    std::vector<std::int64_t>& Order() { return order_; }

private:
    std::vector<std::int64_t> fileRows_;  // entry index of each row in file order
    std::vector<std::int64_t> order_;     // file-order position of each row while sorted
};
