#pragma once
// The longest game text among the shared engine and player files (an engine game with a
// comment on every move); empty when the shared data is absent.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string LongestSharedGame(const std::filesystem::path& sharedData) {
    const std::filesystem::path folder = sharedData / "corpus-sample";
    std::string longest;
    if (!std::filesystem::exists(folder)) return longest;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".pgn") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string all = text.str();
        for (std::size_t at = all.find("[Event "); at != std::string::npos;) {
            const std::size_t next = all.find("\n[Event ", at + 1);
            const std::size_t end = next == std::string::npos ? all.size() : next + 1;
            if (end - at > longest.size()) longest = all.substr(at, end - at);
            at = next == std::string::npos ? next : next + 1;
        }
    }
    return longest;
}
