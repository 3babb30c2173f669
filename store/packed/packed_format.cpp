/*
 * Tells compressed formats apart by file-name ending or by leading bytes, and splits an
 * "ARCHIVE:NAME" name into the zip file and its entry; a name counts as packed by its ending or by
 * such a split.
 */
#include "store/packed/packed_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    // Only the text's characters are lowered, so ending must be written in lower case, as every
    // caller here does.
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - std::ptrdiff_t(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Where an "ARCHIVE:NAME" name splits: after the last ".zip:" that is followed by a name.
std::size_t EntrySeparator(std::string_view name) {
    for (std::size_t at = name.rfind(':'); at != std::string_view::npos && at > 0; at = name.rfind(':', at - 1)) {
        // A colon needs a name after it and a prefix ending in ".zip"; scanning stops before index
        // 0. Example: "a.zip:b.pgn" splits at 5, while "a.zip:" does not split.
        if (at + 1 < name.size() && EndsWithNoCase(name.substr(0, at), ".zip")) return at;
    }
    return std::string_view::npos;
}

}  // namespace

TPackedFormat PackedFormatOfName(std::string_view fileName) {
    if (EndsWithNoCase(fileName, ".gz")) return TPackedFormat::Gzip;
    if (EndsWithNoCase(fileName, ".bz2")) return TPackedFormat::Bzip2;
    if (EndsWithNoCase(fileName, ".zst")) return TPackedFormat::Zstd;
    if (EndsWithNoCase(fileName, ".xz")) return TPackedFormat::Xz;
    if (EndsWithNoCase(fileName, ".zip")) return TPackedFormat::Zip;
    return TPackedFormat::None;
}

TPackedFormat PackedFormatOfBytes(std::string_view head) {
    const auto starts = [head](std::string_view magic) { return head.substr(0, magic.size()) == magic; };
    if (starts("\x1f\x8b")) return TPackedFormat::Gzip;
    if (starts("BZh")) return TPackedFormat::Bzip2;
    if (starts("\x28\xb5\x2f\xfd")) return TPackedFormat::Zstd;
    if (starts(std::string_view("\xfd" "7zXZ\0", 6))) return TPackedFormat::Xz;
    // A local entry, or the end record of an archive without entries.
    if (starts("PK\x03\x04") || starts("PK\x05\x06")) return TPackedFormat::Zip;
    return TPackedFormat::None;
}

TPackedFormat PackedFormatOfFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    std::array<char, 8> head{};
    // Up to eight bytes; a short or unopenable file gives fewer or none, which match nothing and
    // yield None.
    file.read(head.data(), head.size());
    return PackedFormatOfBytes(std::string_view(head.data(), static_cast<std::size_t>(file.gcount())));
}

bool IsPackedFileName(std::string_view name) {
    return PackedFormatOfName(name) != TPackedFormat::None || EntrySeparator(name) != std::string_view::npos;
}

TPackedName SplitPackedName(std::string_view name) {
    const std::size_t at = EntrySeparator(name);
    // Without a separator the whole name is the file and the entry stays empty, as for "a.pgn.gz".
    if (at == std::string_view::npos) return {std::string(name), {}};
    return {std::string(name.substr(0, at)), std::string(name.substr(at + 1))};
}
