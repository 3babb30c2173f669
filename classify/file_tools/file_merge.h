#pragma once
// Merging PGN files: every game of each source, in the order given, is read, written
// back by a notation (tags in their fixed order, English piece letters) and added at
// the end of the target (a PGN file or a record store). A game the notation cannot read
// is copied as it stands and reported.

#include <string>
#include <vector>

#include "classify/output/file_tool_report.h"

// forbidden: files the target must not be (the program's open file). A target that is
// one of the sources or forbidden is refused before anything is written. With
// skipDuplicates, a game that is a copy of one in the target, or of another game of the
// sources (the longest with the most comments is written), is left out and counted.
TFileToolReport MergeFiles(const std::vector<std::string>& sources, const std::string& target,
                           const std::vector<std::string>& forbidden = {}, const TToolProgress& progress = {},
                           bool skipDuplicates = false);
