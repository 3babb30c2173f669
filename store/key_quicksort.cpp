/*
 * Sorts the keys with a quicksort around the middle key, swapping rows in step so that rows[k]
 * stays paired with keys[k]. Sort partitions, recurses into the smaller part and loops on the
 * larger until a part holds SmallPart keys or fewer, which InsertionSort finishes. partitionDone
 * is asked after each pass, and a false answer unwinds every level at once, leaving the order
 * partial but each row still with its key.
 */
#include "store/key_quicksort.h"

#include <utility>

namespace {

constexpr std::int64_t SmallPart = 12;

struct Sorter {
    const TSortKeyList& list;
    std::vector<TSortKeyList::Key>& keys;
    std::vector<std::int64_t>& rows;
    const std::function<bool()>& partitionDone;

    // Recurses into the smaller part and loops on the larger, so the depth stays
    // logarithmic whatever the keys.
    bool Sort(std::int64_t lo, std::int64_t hi) {
        while (hi - lo >= SmallPart) {
            const TSortKeyList::Key pivot = keys[static_cast<std::size_t>(lo + (hi - lo) / 2)];
            std::int64_t i = lo, j = hi;
            while (i <= j) {
                while (list.Less(keys[static_cast<std::size_t>(i)], pivot)) ++i;
                while (list.Less(pivot, keys[static_cast<std::size_t>(j)])) --j;
                if (i <= j) {
                    std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
                    std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            }
            if (partitionDone && !partitionDone()) return false;
            // After the pass, keys lo..j are not above the pivot and keys i..hi are not below it;
            // a pivot-equal key left between j and i is already in its place.
            if (j - lo < hi - i) {
                if (!Sort(lo, j)) return false;
                lo = i;
            } else {
                if (!Sort(i, hi)) return false;
                hi = j;
            }
        }
        return InsertionSort(lo, hi);
    }

    // A few keys are put in order by insertion; it counts as one partition pass.
    bool InsertionSort(std::int64_t lo, std::int64_t hi) {
        for (std::int64_t i = lo + 1; i <= hi; ++i) {
            for (std::int64_t j = i; j > lo && list.Less(keys[std::size_t(j)], keys[std::size_t(j - 1)]); --j) {
                std::swap(keys[std::size_t(j)], keys[std::size_t(j - 1)]);
                std::swap(rows[std::size_t(j)], rows[std::size_t(j - 1)]);
            }
        }
        // An empty or single-key part asks for no step, so an empty list, Sort(0, -1), finishes
        // without calling partitionDone.
        return hi <= lo || !partitionDone || partitionDone();
    }
};

}  // namespace

void QuickSortKeys(TSortKeyList& keys, std::vector<std::int64_t>& rows, const std::function<bool()>& partitionDone) {
    Sorter{keys, keys.Keys(), rows, partitionDone}.Sort(0, std::int64_t(keys.Size()) - 1);
}
