#pragma once
// Chess engines installed on the system, for the user to choose from and for the analysis
// to use when none has been chosen.

#include <filesystem>
#include <vector>

// The folders of PATH, then the usual folders of installed games and programs.
std::vector<std::filesystem::path> EngineSearchFolders();

// The executables found in folders, in the order of a fixed list of well-known engines
// (stockfish first); each engine once, from the first folder that has it.
std::vector<std::filesystem::path> FindSystemEngines(const std::vector<std::filesystem::path>& folders);
std::vector<std::filesystem::path> FindSystemEngines();

// The engine to use when the user has chosen none: the first engine found, else
// oldDefault where it is an executable file, else empty (the built-in analysis).
std::filesystem::path DefaultEnginePath(const std::vector<std::filesystem::path>& folders,
                                        const std::filesystem::path& oldDefault);
