#include "store/files/tail_move.h"

#include <cerrno>

#include "rules/squares.h"
#include "store/files/range_copy.h"

namespace {

// Copies the tail (the file's bytes from readFrom to its end, as the copy holds them) to
// writeAt and cuts the file behind it.
bool PutTail(TBinaryFile& file, std::int64_t writeAt, std::int64_t readFrom, std::int64_t oldSize,
             const TTailCopy& tail, const TMoveProgress& progress) {
    const std::int64_t length = oldSize - readFrom;
    int lastPercent = -1;
    const auto step = [&](std::int64_t copied) {
        const int percent = Percent(copied, length);
        if (percent != lastPercent && progress) progress(lastPercent = percent);
        return true;
    };
    if (length < 0) return false;
    const TRangeCopyEnd end = CopyRange(tail.file, tail.at, file, writeAt, length, step);
    // The copy's own fault is told as the file's, which the caller reports.
    if (end == TRangeCopyEnd::ReadFailed || end == TRangeCopyEnd::SourceEnded) file.RecordError(EIO);
    return end == TRangeCopyEnd::Copied && file.Truncate(writeAt + length);
}

}  // namespace

bool WriteTextMovingTail(TBinaryFile& file, std::int64_t writeAt, std::int64_t readFrom, const std::string& text,
                         const TTailCopy& tail, const TMoveProgress& progress) {
    const std::int64_t oldSize = file.Size();
    const auto length = std::int64_t(text.size());
    return oldSize >= 0 && file.WriteAllAt(writeAt, text.data(), length) &&
           PutTail(file, writeAt + length, readFrom, oldSize, tail, progress);
}

bool CloseGap(TBinaryFile& file, std::int64_t removeFrom, std::int64_t keepFrom, const TTailCopy& tail,
              const TMoveProgress& progress) {
    const std::int64_t size = file.Size();
    return size >= 0 && PutTail(file, removeFrom, keepFrom, size, tail, progress);
}
