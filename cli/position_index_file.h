#pragma once
// What the position commands share: the position named by --fen and --moves, and the
// position index of the file, from its cache or built (and cached) here.

#include <memory>
#include <string>

#include "positions/build/position_text.h"
#include "positions/cache/indexed_file.h"

namespace cli {

// Throws UsageError when the FEN or a move cannot be read.
positions::TBoardPosition PositionArgument(const std::string& fen, const std::string& moves);

// Throws a one-line error when the file cannot be read.
std::unique_ptr<positions::TIndexedFile> OpenPositionIndex(const std::string& fileName);

}  // namespace cli
