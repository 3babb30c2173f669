#pragma once
// The list's quicksort: middle element as pivot, keys compared byte by byte, each swap
// of two keys swapping the two rows' positions with them. Each partition pass counts
// one step of progress; a step callback returning false stops the sort where it is.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

void QuickSortKeys(std::vector<std::string>& keys, std::vector<std::int64_t>& rows,
                   const std::function<bool()>& partitionDone);
