/*
 * Builds the folder list from PATH followed by fixed system folders, then looks for each known
 * engine name in those folders in order. A regular file that the process may execute counts as
 * found. DefaultEnginePath prefers the first engine found, then oldDefault.
 */
#include "engine/system_engines.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace {

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload makes a path that cannot be examined read as false instead of
    // throwing. access with X_OK checks that this process may execute the file.
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::filesystem::path> EngineSearchFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            if (!folder.empty()) folders.emplace_back(folder);  // an empty entry would mean the working folder
            // The last entry has no colon and ends the loop. "a::b" yields a and b, since the
            // empty entry is skipped.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // The fixed folders come after PATH and may repeat it; a repeated folder only costs extra
    // checks, since each name stops at its first hit.
    for (const char* folder : {"/usr/games", "/usr/local/games", "/usr/bin", "/usr/local/bin"}) folders.emplace_back(folder);
    return folders;
}

std::vector<std::filesystem::path> FindSystemEngines(const std::vector<std::filesystem::path>& folders) {
    static const char* const kNames[] = {"stockfish", "crafty", "gnuchess", "fairymax", "phalanx", "hoichess"};
    std::vector<std::filesystem::path> found;
    // The outer loop runs over the names, so the result follows the name list, not the folder
    // order.
    for (const char* name : kNames) {
        for (const std::filesystem::path& folder : folders) {
            if (const std::filesystem::path candidate = folder / name; isExecutableFile(candidate)) {
                found.push_back(candidate);
                break;
            }
        }
    }
    return found;
}

std::vector<std::filesystem::path> FindSystemEngines() { return FindSystemEngines(EngineSearchFolders()); }

std::filesystem::path DefaultEnginePath(const std::vector<std::filesystem::path>& folders,
                                        const std::filesystem::path& oldDefault) {
    if (const std::vector<std::filesystem::path> engines = FindSystemEngines(folders); !engines.empty())
        return engines.front();
    // oldDefault is used only when it is an executable regular file; otherwise the result is an
    // empty path.
    return !oldDefault.empty() && isExecutableFile(oldDefault) ? oldDefault : std::filesystem::path();
}
