#pragma once
// Opening the file a command works on: through the game list (PGN files and record
// stores) or through the bare index, with one wording of what went wrong.

#include <string>

#include "store/game_list.h"
#include "store/pgn_index.h"

namespace cli {

// Opens fileName in the list; only when mayCreate may a missing file be made.
// Throws a one-line error.
void OpenGameList(TGameList& list, const std::string& fileName, bool mayCreate);

// Indexes an existing PGN file. Throws a one-line error.
void OpenPgnIndex(TPgnIndex& index, const std::string& fileName);

}  // namespace cli
