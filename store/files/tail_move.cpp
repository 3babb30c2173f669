#include "store/files/tail_move.h"

#include <cerrno>

#include "rules/squares.h"
#include "store/files/range_copy.h"

namespace {

// Reports each new percent of `total` bytes copied.
class TPercentSteps {
public:
    TPercentSteps(std::int64_t total, const TMoveProgress& progress) : total_(total), progress_(progress) {}
    void Done(std::int64_t copied) {
        const int percent = Percent(copied, total_);
        if (percent != last_ && progress_) progress_(last_ = percent);
    }

private:
    std::int64_t total_;
    const TMoveProgress& progress_;
    int last_ = -1;
};

// Copies length bytes of the tail from the copy's byte `from` to the file at writeAt.
bool CopyPiece(TBinaryFile& file, std::int64_t writeAt, std::int64_t from, std::int64_t length, const TTailCopy& tail,
               const std::function<void(std::int64_t copied)>& step) {
    if (length < 0) return false;
    const TRangeCopyEnd end = CopyRange(tail.file, from, file, writeAt, length, [&](std::int64_t copied) {
        step(copied);
        return true;
    });
    // The copy's own fault is told as the file's, which the caller reports.
    if (end == TRangeCopyEnd::ReadFailed || end == TRangeCopyEnd::SourceEnded) file.RecordError(EIO);
    return end == TRangeCopyEnd::Copied;
}

// Copies the tail (the file's bytes from readFrom to its end, as the copy holds them) to
// writeAt and cuts the file behind it.
bool PutTail(TBinaryFile& file, std::int64_t writeAt, std::int64_t readFrom, std::int64_t oldSize,
             const TTailCopy& tail, const TMoveProgress& progress) {
    const std::int64_t length = oldSize - readFrom;
    TPercentSteps steps(length, progress);
    return CopyPiece(file, writeAt, tail.at, length, tail, [&](std::int64_t copied) { steps.Done(copied); }) &&
           file.Truncate(writeAt + length);
}

}  // namespace

bool WriteTextMovingTail(TBinaryFile& file, std::int64_t writeAt, std::int64_t readFrom, const std::string& text,
                         const TTailCopy& tail, const TMoveProgress& progress) {
    const std::int64_t oldSize = file.Size();
    const auto length = std::int64_t(text.size());
    return oldSize >= 0 && file.WriteAllAt(writeAt, text.data(), length) &&
           PutTail(file, writeAt + length, readFrom, oldSize, tail, progress);
}

bool CloseGaps(TBinaryFile& file, std::span<const TByteRange> gaps, const TTailCopy& tail,
               const TMoveProgress& progress) {
    const std::int64_t size = file.Size();
    if (size < 0 || gaps.empty()) return size >= 0;
    const std::int64_t base = gaps.front().from;
    // The piece kept behind each gap: up to the next gap, or to the end.
    const auto keptEnd = [&](std::size_t k) { return k + 1 < gaps.size() ? gaps[k + 1].from : size; };
    std::int64_t total = 0;
    for (std::size_t k = 0; k < gaps.size(); ++k) total += keptEnd(k) - gaps[k].to;
    TPercentSteps steps(total, progress);
    std::int64_t writeAt = base, copiedBefore = 0;
    for (std::size_t k = 0; k < gaps.size(); ++k) {
        const std::int64_t length = keptEnd(k) - gaps[k].to;
        const auto step = [&](std::int64_t copied) { steps.Done(copiedBefore + copied); };
        if (!CopyPiece(file, writeAt, tail.at + (gaps[k].to - base), length, tail, step)) return false;
        writeAt += length;
        copiedBefore += length;
    }
    return file.Truncate(writeAt);
}
