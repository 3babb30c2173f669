#include "positions/cache/indexed_file.h"

#include <cstdlib>

#include "store/cache/cache_folder.h"
#include "store/cache/file_identity.h"

namespace positions {
namespace {

constexpr std::string_view CacheKind = "positions";
constexpr std::uint32_t CacheVersion = 2;  // 2: the header after the sections

// Tests set a tiny run size to take the sort-and-merge path on small files.
std::uint64_t RunPostings() {
    const char* forced = std::getenv("VELTRANO_INDEX_RUN_POSTINGS");
    const std::uint64_t postings = forced != nullptr ? std::strtoull(forced, nullptr, 10) : 0;
    return postings > 0 ? postings : DefaultRunPostings;
}

}  // namespace

std::filesystem::path IndexCachePath(const std::string& file) { return CachePathFor(file, CacheKind); }

std::unique_ptr<TIndexedFile> TIndexedFile::FromCache(const std::string& file, TCacheCheck check) {
    const std::optional<TFileIdentity> identity = IdentityOf(file);
    const std::filesystem::path path = IndexCachePath(file);
    if (!identity || path.empty()) return nullptr;
    std::unique_ptr<TCacheReader> reader = TCacheReader::Open(path, CacheKind, CacheVersion, *identity, check);
    if (!reader) return nullptr;
    std::optional<TPositionIndex> index = TPositionIndex::Over(reader->Payload());
    if (!index) return nullptr;
    std::unique_ptr<TIndexedFile> indexed(new TIndexedFile);
    indexed->reader_ = std::move(reader);
    indexed->index_ = index;
    return indexed;
}

std::unique_ptr<TIndexedFile> TIndexedFile::Build(const std::string& file, const TIndexFill& fill,
                                                 std::string* error) {
    const std::optional<TFileIdentity> before = IdentityOf(file);
    const std::filesystem::path path = IndexCachePath(file);
    const auto failed = [&](const std::string& why) -> std::unique_ptr<TIndexedFile> {
        if (error != nullptr) *error = why;
        return nullptr;
    };
    if (!path.empty()) RemoveStaleSpillFiles(path.parent_path());
    if (before && !path.empty()) {
        TPositionIndexBuilder builder;
        builder.SpillTo(path.parent_path(), RunPostings());
        if (!fill(builder)) return nullptr;
        // Written to the cache and then mapped from it, so the index lives in the page cache
        // rather than in the program's memory.
        TCacheWriter writer(path, CacheKind, CacheVersion, *before);
        // Read in part by its queries: not worth a gigabyte of fresh page-cache pages.
        writer.BypassPageCache();
        const bool written = builder.Write([&](const void* data, std::size_t size) { return writer.Append(data, size); });
        if (!builder.Error().empty()) return failed(builder.Error());
        // A file that changed while it was read would tie the cache to games it no longer holds.
        if (written && IdentityOf(file) == before && writer.Commit())
            if (auto cached = FromCache(file, TCacheCheck::HeaderOnly)) {
                cached->cacheWritten_ = true;
                return cached;
            }
    }
    // No cache folder, a cache that cannot be written or a file that changed: the index is
    // kept in memory, its runs still spilled where a cache folder is.
    TPositionIndexBuilder builder;
    if (!path.empty()) builder.SpillTo(path.parent_path(), RunPostings());
    if (!fill(builder)) return nullptr;
    std::unique_ptr<TIndexedFile> indexed(new TIndexedFile);
    indexed->bytes_ = builder.Finish();
    if (!builder.Error().empty()) return failed(builder.Error());
    indexed->index_ = TPositionIndex::Over(indexed->bytes_);
    if (!indexed->index_) return failed("the index came out unreadable");
    return indexed;
}

std::unique_ptr<TIndexedFile> TIndexedFile::Open(const std::string& file, TCacheCheck check, const TIndexFill& fill,
                                                std::string* error) {
    if (auto cached = FromCache(file, check)) return cached;
    return Build(file, fill, error);
}

}  // namespace positions
