#pragma once
// The longest game text among the shared engine and player files (an engine game with a
// comment on every move); empty when the shared data is absent.

#include <filesystem>
#include <string>

#include "tests/support/game_texts.h"

inline std::string LongestSharedGame(const std::filesystem::path& sharedData) {
    const std::filesystem::path folder = sharedData / "corpus-sample";
    std::string longest;
    if (!std::filesystem::exists(folder)) return longest;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".pgn") continue;
        for (std::string& game : GameTextsOf(entry.path().string()))
            if (game.size() > longest.size()) longest = std::move(game);
    }
    return longest;
}
