#pragma once
// Writing a copy of a list's file with its games in the list's order, and the sort
// command around it: sort by a key, write the copy, put the earlier order back.

#include <string>

#include "classify/output/file_tool_report.h"
#include "store/list/game_list.h"

// Writes every row's game, as it stands in the file (trimmed), at the end of target (a
// PGN file or a record store); with onlyFiltered, only the rows of the list's filter.
TFileToolReport WriteListToFile(TGameList& list, const std::string& target, const TToolProgress& progress = {},
                                bool onlyFiltered = false);

// The games of the list's filter, in the list's order, at the end of target. Refused
// for the list's own file and for a list without a filter.
TFileToolReport WriteFilteredCopy(TGameList& list, const std::string& target, const TToolProgress& progress = {});

// Sorts the list by key (the same key again reverses it), writes the copy and sorts the
// list back by the key it had. A target that is the list's own file, an incomplete
// index or a cancelled sort writes nothing; the report says why.
TFileToolReport WriteSortedCopy(TGameList& list, TSortKey key, const std::string& target,
                                const TToolProgress& progress = {});
