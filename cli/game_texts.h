#pragma once
// The texts of the games of an indexed PGN file, read in file order through large
// blocks rather than one read per game.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "store/pgn_index.h"

namespace cli {

// Opens fileName through the index (never creating it) or throws a one-line error.
void OpenIndexed(TPgnIndex& index, const std::string& fileName);

class GameTexts {
public:
    GameTexts(const std::string& fileName, const std::vector<TGameEntry>& entries);
    // The text of the next game; false after the last one.
    bool Next(std::string_view& text);

private:
    std::ifstream file_;
    const std::vector<TGameEntry>& entries_;
    std::size_t next_ = 0;
    std::string buffer_;
    std::int64_t bufferStart_ = 0;
};

}  // namespace cli
