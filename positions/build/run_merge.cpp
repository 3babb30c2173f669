#include "positions/build/run_merge.h"

#include <algorithm>

namespace positions {
namespace {

constexpr std::uint64_t BufferPostings = std::uint64_t(1) << 14;  // 256 KiB a run

// A run read in order, a chunk at a time: from the file through a small buffer, or from
// the sorted parts of a table still in memory.
class TRunReader {
public:
    TRunReader(TSpillFile& file, const TRunSpan& span) : file_(&file), next_(span.first), left_(span.count) {}
    explicit TRunReader(const std::vector<std::span<const TRawPosting>>& parts) : parts_(&parts) {}

    // False at the run's end or on a read error (see Failed).
    bool Advance() {
        if (++at_ < chunk_.size()) return true;
        at_ = 0;
        return parts_ ? NextPart() : NextBuffer();
    }
    const TRawPosting& Head() const { return chunk_[at_]; }
    bool Failed() const { return failed_; }

private:
    bool NextBuffer() {
        if (left_ == 0) return false;
        const std::uint64_t count = std::min(left_, BufferPostings);
        buffer_.resize(count);
        failed_ = !file_->ReadAt(next_ * sizeof(TRawPosting), buffer_.data(), count * sizeof(TRawPosting));
        chunk_ = buffer_;
        next_ += count;
        left_ -= count;
        return !failed_;
    }
    bool NextPart() {
        while (part_ < parts_->size()) {
            chunk_ = (*parts_)[part_++];
            if (!chunk_.empty()) return true;
        }
        return false;
    }

    TSpillFile* file_ = nullptr;
    std::uint64_t next_ = 0, left_ = 0;
    std::vector<TRawPosting> buffer_;
    const std::vector<std::span<const TRawPosting>>* parts_ = nullptr;
    std::size_t part_ = 0;
    std::span<const TRawPosting> chunk_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace

bool MergeRuns(TSpillFile& file, const std::vector<TRunSpan>& runs,
               const std::vector<std::span<const TRawPosting>>& lastRunParts,
               const std::function<void(const TRawPosting&)>& visit) {
    std::vector<TRunReader> readers;
    readers.reserve(runs.size() + 1);
    for (const TRunSpan& run : runs) readers.emplace_back(file, run);
    readers.emplace_back(lastRunParts);
    // A min-heap of run numbers by their heads; the lower run wins a tie, as its games come first.
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        const TRawPosting& x = readers[a].Head();
        const TRawPosting& y = readers[b].Head();
        if (x.key != y.key) return x.key < y.key;
        if (x.move != y.move) return x.move < y.move;
        return a < b;
    };
    std::vector<std::uint32_t> heap;
    for (std::uint32_t run = 0; run < readers.size(); ++run) {
        // A fresh reader stands before its first posting.
        if (readers[run].Advance()) heap.push_back(run);
        else if (readers[run].Failed()) return false;
    }
    std::make_heap(heap.begin(), heap.end(), [&](std::uint32_t a, std::uint32_t b) { return before(b, a); });
    while (!heap.empty()) {
        const std::uint32_t run = heap.front();
        visit(readers[run].Head());
        if (!readers[run].Advance()) {
            if (readers[run].Failed()) return false;
            heap.front() = heap.back();
            heap.pop_back();
        }
        // The top's new head sinks to its place: one path down rather than a pop and a push.
        for (std::size_t at = 0;;) {
            std::size_t least = at;
            for (const std::size_t child : {2 * at + 1, 2 * at + 2})
                if (child < heap.size() && before(heap[child], heap[least])) least = child;
            if (least == at) break;
            std::swap(heap[at], heap[least]);
            at = least;
        }
    }
    return true;
}

}  // namespace positions
