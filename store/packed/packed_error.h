#pragma once
// What went wrong while opening or unpacking a compressed game file. The kinds are what
// the window translates; the detail carries names and the library's own words.

#include <string>

enum class TPackedFault {
    None,
    Unreadable,     // the file cannot be opened or read
    NotPacked,      // its first bytes are of no format the name promises
    Truncated,      // the stream ends before its end mark
    Damaged,        // bad data or a checksum that does not match
    TooLarge,       // unpacks to far more than it holds (a zip bomb) or past the cache's bound
    UnsafeEntry,    // an archive entry named with "..", an absolute path, or a link
    Encrypted,      // an encrypted archive entry
    NoPgnEntry,     // an archive without a PGN file
    EntryNeeded,    // an archive with several PGN files and none chosen; detail lists them
    NoSuchEntry,    // the chosen entry is not in the archive; detail lists the PGN files
    NoCacheFolder,  // there is no folder to unpack into
    NoRoom,         // the disk would fill; detail says how much is needed
    WriteFailed,    // the unpacked copy could not be written
};

struct TPackedError {
    TPackedFault fault = TPackedFault::None;
    std::string detail;
    explicit operator bool() const { return fault != TPackedFault::None; }
};

// One line in English for the command line and the logs.
std::string PackedErrorText(const TPackedError& error, const std::string& fileName);
