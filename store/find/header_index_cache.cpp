#include "store/find/header_index_cache.h"

#include <cstring>
#include <functional>

#include "store/cache/cache_file.h"
#include "store/cache/cache_folder.h"

namespace {

constexpr std::string_view Kind = "headers";
// Raised whenever the payload's bytes change meaning.
constexpr std::uint32_t Version = 3;

// The payload: the index's size and bytes, then the number of spans and the spans.
bool ReadCount(std::span<const std::byte>& bytes, std::uint64_t& count) {
    if (bytes.size() < sizeof count) return false;
    std::memcpy(&count, bytes.data(), sizeof count);
    bytes = bytes.subspan(sizeof count);
    return true;
}

bool ReadSpans(std::span<const std::byte> bytes, std::size_t games, bool copy, std::vector<TGameSpan>& spans,
               bool& placesKnown) {
    std::uint64_t count = 0;
    if (!ReadCount(bytes, count) || (count != 0 && count != games) || bytes.size() != count * sizeof(TGameSpan))
        return false;
    placesKnown = count != 0;
    if (!copy) return true;
    spans.resize(count);
    if (count) std::memcpy(spans.data(), bytes.data(), bytes.size());
    for (const TGameSpan& span : spans)
        if (span.start < 0 || span.end < span.start) return false;
    return true;
}

}  // namespace

std::optional<TCachedHeaders> LoadCachedHeaders(const std::string& gameFile, const TFileIdentity& identity, bool spans) {
    const std::filesystem::path path = CachePathFor(gameFile, Kind);
    if (path.empty()) return std::nullopt;
    const std::unique_ptr<TCacheReader> reader = TCacheReader::Open(path, Kind, Version, identity, TCacheCheck::Full);
    if (!reader) return std::nullopt;
    std::span<const std::byte> bytes = reader->Payload();
    std::uint64_t indexBytes = 0;
    if (!ReadCount(bytes, indexBytes) || indexBytes > bytes.size()) return std::nullopt;
    TCachedHeaders cached;
    cached.index = THeaderIndex::ReadFrom(bytes.first(std::size_t(indexBytes)));
    if (!cached.index) return std::nullopt;
    if (!ReadSpans(bytes.subspan(std::size_t(indexBytes)), cached.index->Size(), spans, cached.spans, cached.placesKnown))
        return std::nullopt;
    return cached;
}

namespace {

// The payload handed to append piece by piece.
bool WritePayload(const THeaderIndex& index, std::span<const TGameSpan> spans,
                  const std::function<bool(const void* data, std::size_t size)>& append) {
    std::uint64_t indexBytes = 0;
    index.WriteTo([&](const void*, std::size_t size) {
        indexBytes += size;
        return true;
    });
    const std::uint64_t spanCount = spans.size();
    return append(&indexBytes, sizeof indexBytes) && index.WriteTo(append) && append(&spanCount, sizeof spanCount) &&
           (spans.empty() || append(spans.data(), spans.size_bytes()));
}

bool Fits(const THeaderIndex& index, std::span<const TGameSpan> spans) {
    return spans.empty() || spans.size() == index.Size();
}

}  // namespace

bool SaveCachedHeaders(const std::string& gameFile, const TFileIdentity& identity, const THeaderIndex& index,
                       std::span<const TGameSpan> spans) {
    const std::filesystem::path path = CachePathFor(gameFile, Kind);
    if (path.empty() || !Fits(index, spans)) return false;
    TCacheWriter writer(path, Kind, Version, identity);
    return WritePayload(index, spans, [&](const void* data, std::size_t size) { return writer.Append(data, size); }) &&
           writer.Commit();
}

std::vector<std::byte> CachedHeadersPayload(const THeaderIndex& index, std::span<const TGameSpan> spans) {
    std::vector<std::byte> payload;
    if (!Fits(index, spans)) return payload;
    payload.reserve(index.RecordBytes() + spans.size_bytes() + index.NameTableBytes());
    WritePayload(index, spans, [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::byte*>(data);
        payload.insert(payload.end(), bytes, bytes + size);
        return true;
    });
    return payload;
}

bool SaveCachedHeadersPayload(const std::string& gameFile, const TFileIdentity& identity,
                              std::span<const std::byte> payload) {
    const std::filesystem::path path = CachePathFor(gameFile, Kind);
    if (path.empty() || payload.empty()) return false;
    TCacheWriter writer(path, Kind, Version, identity);
    return writer.Append(payload.data(), payload.size()) && writer.Commit();
}
