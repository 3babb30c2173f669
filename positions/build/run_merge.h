#pragma once
// The sorted runs of a build that did not fit its memory, kept one after another in a
// spill file, merged back into one stream in index order with a small buffer per run.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "positions/build/posting_table.h"
#include "positions/build/spill_file.h"

namespace positions {

struct TRunSpan {
    std::uint64_t first = 0, count = 0;  // in postings from the file's start
};

// Runs must hold whole games in game order (run i's games all before run i+1's), so that a
// key and move tie is broken by the run. The last run may still be in memory, as the
// sorted parts of a table (see TPostingTable::Sort), its games after the file's. False
// when the file could not be read.
bool MergeRuns(TSpillFile& file, const std::vector<TRunSpan>& runs,
               const std::vector<std::span<const TRawPosting>>& lastRunParts,
               const std::function<void(const TRawPosting&)>& visit);

}  // namespace positions
