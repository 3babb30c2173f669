#include "store/sort/key_quicksort.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int64_t SmallPart = 12;

// The same quicksort over any key array, so that a cheaper key array gives the same order.
template <class Key, class Less>
struct Sorter {
    std::vector<Key>& keys;
    std::vector<std::int64_t>& rows;
    Less less;
    const std::function<bool()>& partitionDone;

    // Recurses into the smaller part and loops on the larger, so the depth stays
    // logarithmic whatever the keys.
    bool Sort(std::int64_t lo, std::int64_t hi) {
        while (hi - lo >= SmallPart) {
            const Key pivot = keys[static_cast<std::size_t>(lo + (hi - lo) / 2)];
            std::int64_t i = lo, j = hi;
            while (i <= j) {
                while (less(keys[static_cast<std::size_t>(i)], pivot)) ++i;
                while (less(pivot, keys[static_cast<std::size_t>(j)])) --j;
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
        return InsertionSort(lo, hi);
    }

    // A few keys are put in order by insertion; it counts as one partition pass.
    bool InsertionSort(std::int64_t lo, std::int64_t hi) {
        for (std::int64_t i = lo + 1; i <= hi; ++i) {
            for (std::int64_t j = i; j > lo && less(keys[std::size_t(j)], keys[std::size_t(j - 1)]); --j) {
                std::swap(keys[std::size_t(j)], keys[std::size_t(j - 1)]);
                std::swap(rows[std::size_t(j)], rows[std::size_t(j - 1)]);
            }
        }
        return hi <= lo || !partitionDone || partitionDone();
    }
};

template <class Key, class Less>
void Sort(std::vector<Key>& keys, std::vector<std::int64_t>& rows, Less less, const std::function<bool()>& partitionDone) {
    Sorter<Key, Less>{keys, rows, less, partitionDone}.Sort(0, std::int64_t(keys.size()) - 1);
}

}  // namespace

void QuickSortKeys(TSortKeyList& keys, std::vector<std::int64_t>& rows, const std::function<bool()>& partitionDone) {
    std::vector<TSortKeyList::Key>& all = keys.Keys();
    // Numbers (and missing keys) differ only in their first field: sorting that alone
    // moves a quarter of the bytes and takes the very same steps.
    const bool numbersOnly = std::all_of(all.begin(), all.end(), [](const TSortKeyList::Key& key) {
        return key.head2 == 0 && key.length == 0;
    });
    if (!numbersOnly) {
        const auto less = [&keys](const TSortKeyList::Key& a, const TSortKeyList::Key& b) { return keys.Less(a, b); };
        return Sort(all, rows, less, partitionDone);
    }
    std::vector<std::uint64_t> numbers(all.size());
    std::transform(all.begin(), all.end(), numbers.begin(), [](const TSortKeyList::Key& key) { return key.head; });
    Sort(numbers, rows, std::less<>(), partitionDone);
}
