#include "store/find/header_index_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "store/cache/cache_file.h"
#include "store/cache/cache_folder.h"

namespace {

constexpr std::string_view Kind = "headers";
// Raised whenever the payload's bytes change meaning.
constexpr std::uint32_t Version = 4;

// The payload is two parts, the index and the games' places, each its size, its CRC and
// its bytes, so that a search checks only what it reads: most read no places. The size
// and the CRC take 8 bytes each, which keeps the index's records aligned in the mapping.
struct TPartHead {
    std::uint64_t size = 0, crc = 0;
};

// The next part, passed over; unchecked when check is false. Empty when it does not fit
// the bytes left or its CRC differs.
std::optional<std::span<const std::byte>> TakePart(std::span<const std::byte>& bytes, bool check) {
    TPartHead head;
    if (bytes.size() < sizeof head) return std::nullopt;
    std::memcpy(&head, bytes.data(), sizeof head);
    bytes = bytes.subspan(sizeof head);
    if (head.size > bytes.size()) return std::nullopt;
    const std::span<const std::byte> part = bytes.first(std::size_t(head.size));
    bytes = bytes.subspan(part.size());
    if (check && CacheCrc(0, part.data(), part.size()) != head.crc) return std::nullopt;
    return part;
}

// The places part holds one place per entry or none.
bool ReadSpans(std::span<const std::byte> bytes, std::size_t games, bool copy, std::vector<TGameSpan>& spans,
               bool& placesKnown) {
    if (bytes.size() != 0 && bytes.size() != games * sizeof(TGameSpan)) return false;
    placesKnown = !bytes.empty();
    if (!copy) return true;
    spans.resize(bytes.size() / sizeof(TGameSpan));
    if (!spans.empty()) std::memcpy(spans.data(), bytes.data(), bytes.size());
    return std::ranges::all_of(spans, [](const TGameSpan& span) { return span.start >= 0 && span.end >= span.start; });
}

}  // namespace

std::optional<TCachedHeaders> LoadCachedHeaders(const std::string& gameFile, const TFileIdentity& identity, bool spans,
                                                bool mapped) {
    const std::filesystem::path path = CachePathFor(gameFile, Kind);
    if (path.empty()) return std::nullopt;
    // The parts carry their own CRCs: the whole payload's is left unread.
    const std::shared_ptr<const TCacheReader> reader =
        TCacheReader::Open(path, Kind, Version, identity, TCacheCheck::HeaderOnly);
    if (!reader) return std::nullopt;
    std::span<const std::byte> bytes = reader->Payload();
    const auto indexPart = TakePart(bytes, true);
    const auto placesPart = indexPart ? TakePart(bytes, spans) : std::nullopt;
    if (!placesPart || !bytes.empty()) return std::nullopt;
    TCachedHeaders cached;
    cached.index = THeaderIndex::ReadFrom(*indexPart, mapped ? reader : nullptr);
    if (!cached.index) return std::nullopt;
    if (!ReadSpans(*placesPart, cached.index->Size(), spans, cached.spans, cached.placesKnown)) return std::nullopt;
    return cached;
}

namespace {

using TAppend = std::function<bool(const void* data, std::size_t size)>;
// Hands the index's bytes to append; may be called twice.
using TIndexWriter = std::function<bool(const TAppend& append)>;

// The payload handed to append piece by piece. The index is written twice, first only for
// its size and CRC, so that it need not be held as bytes.
bool WritePayload(const TIndexWriter& writeIndex, std::span<const TGameSpan> spans, const TAppend& append) {
    TPartHead indexHead;
    std::uint32_t crc = 0;
    writeIndex([&](const void* data, std::size_t size) {
        indexHead.size += size;
        crc = CacheCrc(crc, data, size);
        return true;
    });
    indexHead.crc = crc;
    const TPartHead placesHead{spans.size_bytes(), CacheCrc(0, spans.data(), spans.size_bytes())};
    return append(&indexHead, sizeof indexHead) && writeIndex(append) && append(&placesHead, sizeof placesHead) &&
           (spans.empty() || append(spans.data(), spans.size_bytes()));
}

bool WriteCache(const std::string& gameFile, const TFileIdentity& identity, const TIndexWriter& writeIndex,
                std::span<const TGameSpan> spans) {
    const std::filesystem::path path = CachePathFor(gameFile, Kind);
    if (path.empty()) return false;
    TCacheWriter writer(path, Kind, Version, identity);
    return WritePayload(writeIndex, spans, [&](const void* data, std::size_t size) { return writer.Append(data, size); }) &&
           writer.Commit();
}

bool Fits(const THeaderIndex& index, std::span<const TGameSpan> spans) {
    return spans.empty() || spans.size() == index.Size();
}

}  // namespace

bool SaveCachedHeaders(const std::string& gameFile, const TFileIdentity& identity, const THeaderIndex& index,
                       std::span<const TGameSpan> spans) {
    return Fits(index, spans) &&
           WriteCache(gameFile, identity, [&](const TAppend& append) { return index.WriteTo(append); }, spans);
}

std::optional<TCachedHeadersBytes> CachedHeadersBytes(const THeaderIndex& index, std::vector<TGameSpan> spans) {
    if (!Fits(index, spans)) return std::nullopt;
    TCachedHeadersBytes bytes;
    bytes.index.reserve(index.RecordBytes() + index.NameTableBytes());
    index.WriteTo([&](const void* data, std::size_t size) {
        const auto* from = static_cast<const std::byte*>(data);
        bytes.index.insert(bytes.index.end(), from, from + size);
        return true;
    });
    bytes.spans = std::move(spans);
    return bytes;
}

bool SaveCachedHeadersBytes(const std::string& gameFile, const TFileIdentity& identity,
                            const TCachedHeadersBytes& bytes) {
    return WriteCache(gameFile, identity,
                      [&](const TAppend& append) { return append(bytes.index.data(), bytes.index.size()); }, bytes.spans);
}
