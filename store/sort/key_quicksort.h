#pragma once
// The list's quicksort: middle element as pivot, keys compared byte by byte, each swap
// of two keys swapping the two rows' positions with them. Each partition pass counts
// one step of progress; a step callback returning false stops the sort where it is.
// The keys are left in an order of no further use.

#include <cstdint>
#include <functional>
#include <vector>

#include "store/sort/sort_key_list.h"

void QuickSortKeys(TSortKeyList& keys, std::vector<std::int64_t>& rows, const std::function<bool()>& partitionDone);
