#include "store/files/tail_move.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "rules/squares.h"

namespace {

// Large blocks: moving the tail of a file of gigabytes in small ones costs a system call
// pair per block.
constexpr std::int64_t MinimumBlock = 4 << 20;

struct ProgressSteps {
    const TMoveProgress& progress;
    std::int64_t total;
    std::int64_t done = 0;
    int lastPercent = -1;

    void Step() {
        const int percent = Percent(++done, total);
        if (percent != lastPercent && progress) progress(lastPercent = percent);
    }
};

}  // namespace

bool WriteTextMovingTail(TBinaryFile& file, std::int64_t writeAt, std::int64_t readFrom, const std::string& text,
                         const TMoveProgress& progress) {
    const std::int64_t length = std::int64_t(text.size());
    const std::int64_t block = std::max(length, MinimumBlock);
    // Reads stop at the size the file had before: a longer text pushes the tail past the
    // old end, and reading there would bring back bytes this move has just written.
    const std::int64_t oldSize = file.Size();
    if (oldSize < 0) return false;
    const auto readChunk = [&](std::vector<char>& buffer) {
        return file.ReadAt(readFrom, buffer.data(), std::clamp<std::int64_t>(oldSize - readFrom, 0, block));
    };
    // The chunk ahead is read before the one behind it is written: the write position
    // never passes bytes not yet read, because a chunk is at least as long as the text.
    std::vector<char> ahead(static_cast<std::size_t>(block) + 1), behind(static_cast<std::size_t>(block) + 1);
    std::int64_t got = readChunk(behind);
    if (got < 0 || !file.WriteAllAt(writeAt, text.data(), length)) return false;
    readFrom += got;
    writeAt += length;
    ProgressSteps steps{progress, oldSize / block};
    while (got > 0) {
        const std::int64_t next = readChunk(ahead);
        if (next < 0 || !file.WriteAllAt(writeAt, behind.data(), got)) return false;
        readFrom += next;
        writeAt += got;
        got = next;
        std::swap(ahead, behind);
        steps.Step();
    }
    return file.Truncate(writeAt);
}

bool CloseGap(TBinaryFile& file, std::int64_t removeFrom, std::int64_t keepFrom, const TMoveProgress& progress) {
    const std::int64_t size = file.Size();
    if (size < 0) return false;
    std::vector<char> block(MinimumBlock);
    ProgressSteps steps{progress, (size - keepFrom) / MinimumBlock};
    while (keepFrom < size) {
        const std::int64_t got = file.ReadAt(keepFrom, block.data(), std::min(MinimumBlock, size - keepFrom));
        if (got <= 0 || !file.WriteAllAt(removeFrom, block.data(), got)) return false;
        keepFrom += got;
        removeFrom += got;
        steps.Step();
    }
    return file.Truncate(removeFrom);
}
