#pragma once
// Moving the tail of a file in place after a game's text changed. The tail's bytes come
// from a copy of them in another file (the backup made before the file is touched), so
// the kernel can move them in large pieces whatever the distance: within one file it
// refuses overlapping ranges, and a game's length is far shorter than a useful piece.
// Both return false on any I/O error, a short write included; the file is then left
// part-way and its backup is the record of the tail.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "store/files/binary_file.h"

using TMoveProgress = std::function<void(int percent)>;

// The tail's bytes as a copy holds them: the file's byte at the tail's start is the
// copy's byte at `at`.
struct TTailCopy {
    const TBinaryFile& file;
    std::int64_t at = 0;
};

// Writes text at writeAt and then the file's bytes from readFrom to its end behind it, and
// cuts the file after them.
bool WriteTextMovingTail(TBinaryFile& file, std::int64_t writeAt, std::int64_t readFrom, const std::string& text,
                         const TTailCopy& tail, const TMoveProgress& progress);

// Bytes [from, to) of a file.
struct TByteRange {
    std::int64_t from = 0, to = 0;
};

// Cuts every gap (ascending, apart or touching, within the file) out of the file in one
// pass: the bytes between and after them move down and the file is cut after them. Here
// the tail starts at the first gap.
bool CloseGaps(TBinaryFile& file, std::span<const TByteRange> gaps, const TTailCopy& tail,
               const TMoveProgress& progress);
