/*
 * Turns a packed-file fault and its detail into one English line that starts with the file name.
 */
#include "store/packed/packed_error.h"

namespace {

std::string Base(TPackedFault fault) {
    switch (fault) {
    case TPackedFault::None: return "no error";
    case TPackedFault::Unreadable: return "cannot be read";
    case TPackedFault::NotPacked: return "is not in the compressed format its name says";
    case TPackedFault::Truncated: return "is truncated (the compressed stream ends too soon)";
    case TPackedFault::Damaged: return "is damaged";
    case TPackedFault::TooLarge: return "unpacks to far more than it can hold (refused as a possible zip bomb)";
    case TPackedFault::UnsafeEntry: return "holds an unsafe entry (a \"..\", an absolute path or a link)";
    case TPackedFault::Encrypted: return "holds an encrypted entry";
    case TPackedFault::NoPgnEntry: return "holds no PGN file";
    // The detail of this fault, when set, follows after a colon and so comes after the
    // ARCHIVE:NAME hint.
    case TPackedFault::EntryNeeded: return "holds several PGN files; choose one as ARCHIVE:NAME";
    case TPackedFault::NoSuchEntry: return "holds no such PGN file";
    case TPackedFault::NoCacheFolder: return "cannot be unpacked: there is no cache folder";
    case TPackedFault::NoRoom: return "cannot be unpacked: the disk would fill";
    case TPackedFault::WriteFailed: return "cannot be unpacked: writing the unpacked copy failed";
    }
    // Reached only for a fault value that no case names.
    return "cannot be opened";
}

}  // namespace

std::string PackedErrorText(const TPackedError& error, const std::string& fileName) {
    // Example: file "a.gz", fault Truncated and no detail give "a.gz is truncated (the compressed
    // stream ends too soon)"; a detail is added after a colon.
    std::string text = fileName + ' ' + Base(error.fault);
    if (!error.detail.empty()) text += ": " + error.detail;
    return text;
}
