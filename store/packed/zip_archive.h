#pragma once
// The entries of a zip archive as the list needs them: every entry is checked for names
// that could reach outside a folder and for links before any is read, and the PGN files
// among them are the ones that can be opened.

#include <cstdint>
#include <string>
#include <vector>

#include "store/packed/packed_error.h"

struct TZipEntry {
    std::string name;
    std::uint64_t size = 0;        // unpacked, as the archive declares it
    std::uint64_t packedSize = 0;
    bool encrypted = false;
};

// The PGN files of the archive (names ending in ".pgn", in any letter case), in archive
// order; false with the error when it cannot be read or holds an unsafe entry.
bool ListZipPgnEntries(const std::string& archive, std::vector<TZipEntry>& entries, TPackedError& error);

// The entry to open: the one named, else the only PGN file; the error lists the names
// when several could be meant.
bool ChooseZipEntry(const std::vector<TZipEntry>& entries, const std::string& wanted, TZipEntry& chosen,
                    TPackedError& error);
