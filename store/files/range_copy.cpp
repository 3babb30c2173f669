/*
 * Copies a byte range between two files in pieces of at most RangeCopyPiece. The kernel copy is
 * tried first, and when it reports that it cannot copy between these files, a buffer copy takes
 * over. One CopyState is shared by both phases, so its done count lets the buffer resume where the
 * kernel stopped. The step callback runs after each piece.
 */
#include "store/files/range_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

// Starts as the real system call and may be swapped by a test.
ssize_t (*CopyFileRangeCall)(int, off64_t*, int, off64_t*, size_t, unsigned int) = ::copy_file_range;

namespace {

// Errors that only say the kernel cannot copy between these files (another file system,
// a file system or kernel without the call): the buffer copies instead.
bool KernelCannotCopy(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}

struct CopyState {
    const TBinaryFile& source;
    TBinaryFile& target;
    std::int64_t from, to, count;
    const TRangeCopyStep& step;
    std::int64_t done = 0;

    // Without a step callback the copy never stops early.
    bool Stepped() { return !step || step(done); }
};

enum class KernelEnd { Finished, Unsupported, Failed };

KernelEnd CopyInKernel(CopyState& copy, TRangeCopyEnd& end) {
    while (copy.done < copy.count) {
        // copy_file_range moves these offsets itself; rebuilding them from done each round keeps
        // the file offsets of both descriptors untouched.
        off64_t in = copy.from + copy.done, out = copy.to + copy.done;
        // For example 20 MiB are moved as 8, 8 and 4 MiB, or in more pieces when the kernel copies
        // short.
        const auto piece = static_cast<size_t>(std::min(RangeCopyPiece, copy.count - copy.done));
        const ssize_t moved = CopyFileRangeCall(copy.source.Descriptor(), &in, copy.target.Descriptor(), &out, piece, 0);
        if (moved < 0 && errno == EINTR) continue;
        // This can come after earlier pieces succeeded; the buffer copy then continues from done.
        if (moved < 0 && KernelCannotCopy(errno)) return KernelEnd::Unsupported;
        if (moved <= 0) {
            // Zero bytes moved means the source ended inside the range.
            end = moved == 0 ? TRangeCopyEnd::SourceEnded : TRangeCopyEnd::WriteFailed;
            if (moved < 0) copy.target.RecordError(errno);
            return KernelEnd::Failed;
        }
        copy.done += moved;  // a short count is carried on from where it stopped
        if (!copy.Stepped()) {
            end = TRangeCopyEnd::Stopped;
            return KernelEnd::Failed;
        }
    }
    return KernelEnd::Finished;
}

TRangeCopyEnd CopyThroughBuffer(CopyState& copy) {
    // The buffer holds at most one piece, or only what remains when that is less.
    std::vector<char> buffer(static_cast<std::size_t>(std::min(RangeCopyPiece, copy.count - copy.done)));
    while (copy.done < copy.count) {
        const std::int64_t wanted = std::min(std::int64_t(buffer.size()), copy.count - copy.done);
        const std::int64_t got = copy.source.ReadAt(copy.from + copy.done, buffer.data(), wanted);
        if (got < 0) return TRangeCopyEnd::ReadFailed;
        if (got == 0) return TRangeCopyEnd::SourceEnded;
        if (!copy.target.WriteAllAt(copy.to + copy.done, buffer.data(), got)) return TRangeCopyEnd::WriteFailed;
        copy.done += got;
        if (!copy.Stepped()) return TRangeCopyEnd::Stopped;
    }
    return TRangeCopyEnd::Copied;
}

}  // namespace

TRangeCopyEnd CopyRange(const TBinaryFile& source, std::int64_t from, TBinaryFile& target, std::int64_t to,
                        std::int64_t count, const TRangeCopyStep& step) {
    // A negative count becomes 0, which copies nothing and returns Copied.
    CopyState copy{source, target, from, to, std::max<std::int64_t>(count, 0), step};
    TRangeCopyEnd end = TRangeCopyEnd::Copied;
    switch (CopyInKernel(copy, end)) {
    case KernelEnd::Finished: return TRangeCopyEnd::Copied;
    case KernelEnd::Failed: return end;
    case KernelEnd::Unsupported: return CopyThroughBuffer(copy);
    }
    return end;
}
