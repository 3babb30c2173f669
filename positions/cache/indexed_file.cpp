#include "positions/cache/indexed_file.h"

#include "store/cache/cache_folder.h"
#include "store/cache/file_identity.h"

namespace positions {
namespace {

constexpr std::string_view CacheKind = "positions";
constexpr std::uint32_t CacheVersion = 1;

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

std::unique_ptr<TIndexedFile> TIndexedFile::Build(const std::string& file, const TIndexFill& fill) {
    const std::optional<TFileIdentity> before = IdentityOf(file);
    const std::filesystem::path path = IndexCachePath(file);
    if (before && !path.empty()) {
        TPositionIndexBuilder builder;
        if (!fill(builder)) return nullptr;
        // Written to the cache and then mapped from it, so the index lives in the page cache
        // rather than in the program's memory.
        TCacheWriter writer(path, CacheKind, CacheVersion, *before);
        const bool written = builder.Write([&](const void* data, std::size_t size) { return writer.Append(data, size); });
        // A file that changed while it was read would tie the cache to games it no longer holds.
        if (written && IdentityOf(file) == before && writer.Commit())
            if (auto cached = FromCache(file, TCacheCheck::HeaderOnly)) {
                cached->cacheWritten_ = true;
                return cached;
            }
    }
    // No cache folder, a full disk or a file that changed: the index is kept in memory.
    TPositionIndexBuilder builder;
    if (!fill(builder)) return nullptr;
    std::unique_ptr<TIndexedFile> indexed(new TIndexedFile);
    indexed->bytes_ = builder.Finish();
    indexed->index_ = TPositionIndex::Over(indexed->bytes_);
    if (!indexed->index_) return nullptr;
    return indexed;
}

std::unique_ptr<TIndexedFile> TIndexedFile::Open(const std::string& file, TCacheCheck check, const TIndexFill& fill) {
    if (auto cached = FromCache(file, check)) return cached;
    return Build(file, fill);
}

}  // namespace positions
