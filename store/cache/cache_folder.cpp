#include "store/cache/cache_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>

namespace {

std::filesystem::path BaseFolder()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::filesystem::path(home) / ".cache";
    return {};
}

// A private folder: the caches tell which files the user opened.
bool MakePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return false;
    chmod(folder.c_str(), 0700);
    return true;
}

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t PathHash(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::filesystem::path CacheFolder()
{
    const std::filesystem::path base = BaseFolder();
    if (base.empty())
        return {};
    const std::filesystem::path folder = base / "Veltrano";
    return MakePrivateFolder(folder) ? folder : std::filesystem::path();
}

std::filesystem::path CachePathFor(const std::string& gameFile, std::string_view kind)
{
    const std::filesystem::path folder = CacheFolder();
    if (folder.empty() || kind.empty())
        return {};
    const std::filesystem::path kindFolder = folder / std::string(kind);
    if (!MakePrivateFolder(kindFolder))
        return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(gameFile, error);
    char name[17];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(PathHash(error ? gameFile : absolute.string())));
    return kindFolder / (std::string(name) + "." + std::string(kind));
}
