#pragma once
// Which compressed files the store opens, told by their first bytes, and how a name
// picks one PGN file of a zip archive ("ARCHIVE:NAME").

#include <cstddef>
#include <string>
#include <string_view>

enum class TPackedFormat { None, Gzip, Bzip2, Zstd, Xz, Zip };

// By the name's ending, in any letter case: ".gz", ".bz2", ".zst", ".xz", ".zip".
TPackedFormat PackedFormatOfName(std::string_view fileName);
// By the magic bytes at the start of a file.
TPackedFormat PackedFormatOfBytes(std::string_view head);
// By the file's first bytes; None when it cannot be read or is of no packed format.
TPackedFormat PackedFormatOfFile(const std::string& fileName);

// A packed file and, inside a zip archive, the entry chosen (empty: not chosen).
struct TPackedName {
    std::string file;
    std::string entry;
};

// Whether the list opens the name through unpacking: a packed name, or a zip archive's
// name followed by ":" and an entry.
bool IsPackedFileName(std::string_view name);
TPackedName SplitPackedName(std::string_view name);
