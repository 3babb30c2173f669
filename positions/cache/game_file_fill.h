#pragma once
// Hands the games of a plain PGN file to an index builder as the file is read once, in
// entry order, keeping no places: the memory of a build does not grow with the file
// beyond the index's own few bytes a game. Compressed files and record stores are read
// through a list by the caller.

#include <functional>
#include <string>

#include "positions/build/index_builder.h"

namespace positions {

// A regular file that a list opens as PGN, neither compressed nor a record store.
bool IsStreamedGameFile(const std::string& fileName);

// keepGoing(percent read), asked after every game, false stops the reading. False when stopped or when the file
// could not be read, with the system's reason in error.
bool FillFromStreamedFile(const std::string& fileName, TPositionIndexBuilder& builder,
                          const std::function<bool(int percent)>& keepGoing, std::string& error);

}  // namespace positions
