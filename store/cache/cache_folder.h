#pragma once
// Where the caches derived from game files live: the user's cache folder, one
// sub-folder per kind of cache, one file per game file.

#include <filesystem>
#include <string>
#include <string_view>

// $XDG_CACHE_HOME/Veltrano, else ~/.cache/Veltrano, made private to the user when missing.
// Empty when there is no home to put it in or it cannot be made.
std::filesystem::path CacheFolder();

// <CacheFolder>/<kind>/<hash of the game file's absolute path>.<kind>, the kind's folder
// made when missing; empty when there is no cache folder. The kind is a short lowercase
// word chosen by the program, never outside input.
std::filesystem::path CachePathFor(const std::string& gameFile, std::string_view kind);
