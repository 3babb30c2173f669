#pragma once
// Copying a range of bytes from one file into another: in the kernel where the file
// system allows (copy_file_range, which also lets file systems that share blocks do so),
// else through a buffer. A copy of gigabytes then costs no trip through user memory.

#include <cstdint>
#include <functional>
#include <sys/types.h>

#include "store/files/binary_file.h"

enum class TRangeCopyEnd {
    Copied,
    Stopped,       // the step callback said stop
    SourceEnded,   // the source is shorter than the range
    ReadFailed,    // source.ErrorText() says why
    WriteFailed,   // target.ErrorText() says why (also an error the kernel copy met)
};

// Told the bytes copied so far after each piece; false stops the copy.
using TRangeCopyStep = std::function<bool(std::int64_t copied)>;

// Copies count bytes of source from `from` to target at `to`. Source and target are
// distinct files: the kernel refuses overlapping ranges of one file.
TRangeCopyEnd CopyRange(const TBinaryFile& source, std::int64_t from, TBinaryFile& target, std::int64_t to,
                        std::int64_t count, const TRangeCopyStep& step = {});

// The bytes one kernel call or one buffered read moves at most: progress and a cancel
// are looked at between pieces.
inline constexpr std::int64_t RangeCopyPiece = 8 << 20;

// The kernel's copy (::copy_file_range); a test puts in one that refuses or copies short.
extern ssize_t (*CopyFileRangeCall)(int fdIn, off64_t* offIn, int fdOut, off64_t* offOut, size_t length,
                                    unsigned int flags);
