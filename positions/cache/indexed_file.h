#pragma once
// The position index of one game file: mapped from its cache when the cache was made from
// the file as it is now, else built from the file's games and written to the cache.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "positions/build/index_builder.h"
#include "positions/query/position_index.h"
#include "store/cache/cache_file.h"

namespace positions {

// Hands every entry of the file to the builder in entry order; false when cancelled or
// when the file could not be read.
using TIndexFill = std::function<bool(TPositionIndexBuilder& builder)>;

class TIndexedFile {
public:
    // The cache of file when it fits the file as it is now and reads as an index; null
    // otherwise. HeaderOnly maps it without reading it all (each read is still checked).
    static std::unique_ptr<TIndexedFile> FromCache(const std::string& file, TCacheCheck check);
    // Builds the index with fill and, when the file did not change meanwhile, writes its
    // cache (temporary name, then rename). The postings beyond a run's worth are sorted
    // into nameless files beside the cache. Null when fill fails, or when those files
    // cannot be written, with the system's reason in error.
    static std::unique_ptr<TIndexedFile> Build(const std::string& file, const TIndexFill& fill,
                                               std::string* error = nullptr);
    // FromCache, else Build.
    static std::unique_ptr<TIndexedFile> Open(const std::string& file, TCacheCheck check, const TIndexFill& fill,
                                              std::string* error = nullptr);

    const TPositionIndex& Index() const { return *index_; }
    bool FromCacheFile() const { return reader_ != nullptr; }
    bool CacheWritten() const { return cacheWritten_; }

private:
    TIndexedFile() = default;
    std::unique_ptr<TCacheReader> reader_;
    std::vector<std::byte> bytes_;
    std::optional<TPositionIndex> index_;
    bool cacheWritten_ = false;
};

// Where the index of file is cached; empty when there is no cache folder.
std::filesystem::path IndexCachePath(const std::string& file);

}  // namespace positions
