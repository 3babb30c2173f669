#pragma once
// The header index of a game file kept in the user's cache folder, so that the command
// line and the next opening in the window search without reading the file: tied to the
// file's identity, each part checked when read, written under a temporary name and
// renamed. Beside the index, a PGN file's cache holds where each game lies, so that the
// command line prints the games it found without scanning the file; a search that prints
// no game texts neither reads nor checks those places.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/cache/file_identity.h"
#include "store/find/header_index.h"

// A game's bytes in its file: [start, end).
struct TGameSpan {
    std::int64_t start = 0, end = 0;
};

struct TCachedHeaders {
    std::unique_ptr<THeaderIndex> index;
    bool placesKnown = false;      // the cache holds a place per entry (a PGN file's)
    std::vector<TGameSpan> spans;  // those places, when asked for
};

// The cache of the file as it is now (identity), or nothing: none, another file's, made
// from an earlier content, damaged or cut short. With spans false the places are not read.
// Mapped, the index's records stay in the cache file's mapping (a one-off search), else
// they are copied (an index kept for long: the file may go meanwhile).
std::optional<TCachedHeaders> LoadCachedHeaders(const std::string& gameFile, const TFileIdentity& identity,
                                                bool spans, bool mapped = false);

// Writes the cache of the file with that identity (spans: one per entry, or none); false
// when it could not (no cache folder, a full disk): an old cache then stays as it was.
bool SaveCachedHeaders(const std::string& gameFile, const TFileIdentity& identity, const THeaderIndex& index,
                       std::span<const TGameSpan> spans);

// The same in two steps, for a caller that takes the bytes where the index lives and
// writes them elsewhere (another thread): a plain copy of the index's bytes and of the
// places, quick, with no checksum (none when the spans do not fit the index); and their
// checksums and writing.
struct TCachedHeadersBytes {
    std::vector<std::byte> index;
    std::vector<TGameSpan> spans;
};
std::optional<TCachedHeadersBytes> CachedHeadersBytes(const THeaderIndex& index, std::vector<TGameSpan> spans);
bool SaveCachedHeadersBytes(const std::string& gameFile, const TFileIdentity& identity,
                            const TCachedHeadersBytes& bytes);
