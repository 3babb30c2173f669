#pragma once
// The text of every game of a file, read through the game list as the program reads
// them (for tests and fuzz targets on small files).

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "store/list/game_list.h"

inline std::vector<std::string> GameTextsOf(const std::string& fileName,
                                            std::size_t most = std::numeric_limits<std::size_t>::max()) {
    TGameList list;
    std::vector<std::string> games;
    if (list.OpenFile(fileName) != TOpenResult::Opened) return games;
    for (std::int64_t entry = 0; entry < list.GameTotal() && games.size() < most; ++entry) {
        std::int32_t id = -1;
        std::string text;
        list.GetGame(entry, id, text);
        games.push_back(text);
    }
    return games;
}
