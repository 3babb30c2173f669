#include "store/key_quicksort.h"

#include <utility>

namespace {

struct Sorter {
    std::vector<std::string>& keys;
    std::vector<std::int64_t>& rows;
    const std::function<bool()>& partitionDone;

    // Recurses into the smaller part and loops on the larger, so the depth stays
    // logarithmic whatever the keys.
    bool Sort(std::int64_t lo, std::int64_t hi) {
        while (lo < hi) {
            const std::string pivot = keys[static_cast<std::size_t>(lo + (hi - lo) / 2)];
            std::int64_t i = lo, j = hi;
            while (i <= j) {
                while (keys[static_cast<std::size_t>(i)] < pivot) ++i;
                while (keys[static_cast<std::size_t>(j)] > pivot) --j;
                if (i <= j) {
                    std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
                    std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            }
            if (partitionDone && !partitionDone()) return false;
            if (j - lo < hi - i) {
                if (!Sort(lo, j)) return false;
                lo = i;
            } else {
                if (!Sort(i, hi)) return false;
                hi = j;
            }
        }
        return true;
    }
};

}  // namespace

void QuickSortKeys(std::vector<std::string>& keys, std::vector<std::int64_t>& rows,
                   const std::function<bool()>& partitionDone) {
    Sorter{keys, rows, partitionDone}.Sort(0, std::int64_t(keys.size()) - 1);
}
