#include "positions/build/posting_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <new>


namespace positions {
namespace {

constexpr std::uint64_t FirstCapacity = std::uint64_t(1) << 14;

// The order of the sorted table. Within a key and move the input order is game and ply
// order, so comparing game and ply too makes any sort give what a stable sort would.
bool Before(const TRawPosting& a, const TRawPosting& b) {
    if (a.key != b.key) return a.key < b.key;
    const auto rest = [](const TRawPosting& p) {
        return std::uint64_t(p.move) << 48 | std::uint64_t(p.game) << 16 | p.ply;
    };
    return rest(a) < rest(b);
}

void InsertionSort(TRawPosting* first, TRawPosting* last) {
    for (TRawPosting* i = first + 1; i < last; ++i) {
        const TRawPosting moving = *i;
        TRawPosting* j = i;
        for (; j != first && Before(moving, *(j - 1)); --j) *j = *(j - 1);
        *j = moving;
    }
}

void SortRun(TRawPosting* first, TRawPosting* last) {
    if (last - first <= 24) InsertionSort(first, last);
    else std::sort(first, last, Before);
}

// Copies a sorted run to out, leaving out a game's later plies of the same position and
// move; out may overlap the run's start. Returns the end of what was copied.
TRawPosting* CopyFirstPlies(const TRawPosting* first, const TRawPosting* last, TRawPosting* out) {
    for (const TRawPosting* p = first; p < last; ++p) {
        if (p != first && p->key == (p - 1)->key && p->move == (p - 1)->move && p->game == (p - 1)->game) continue;
        *out++ = *p;
    }
    return out;
}

}  // namespace

TPostingTable::TPostingTable() : parts_(std::size_t(1) << PartBits) {}

TPostingTable::~TPostingTable() { Clear(); }

void TPostingTable::Grow(TPart& part) {
    const std::uint64_t capacity = part.capacity == 0 ? FirstCapacity : part.capacity * 2;
    void* memory =
        part.postings == nullptr
            ? mmap(nullptr, capacity * sizeof(TRawPosting), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
            : mremap(part.postings, part.capacity * sizeof(TRawPosting), capacity * sizeof(TRawPosting), MREMAP_MAYMOVE);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    part.postings = static_cast<TRawPosting*>(memory);
    part.capacity = capacity;
}

void TPostingTable::Empty() {
    for (TPart& part : parts_) part.size = 0;
    size_ = 0;
}

void TPostingTable::Clear() {
    size_ = 0;
    for (TPart& part : parts_) {
        if (part.postings != nullptr) munmap(part.postings, part.capacity * sizeof(TRawPosting));
        part = {};
    }
    scratch_ = {};
    runStarts_ = {};
    runNext_ = {};
}

// A counting pass on the key's next bits, about four postings a run, then each run
// sorted and copied back without repeated plies.
void TPostingTable::SortPart(TPart& part) {
    TRawPosting* const first = part.postings;
    const std::size_t size = part.size;
    if (size == 0) return;
    if (size <= 24) {
        InsertionSort(first, first + size);
        part.size = std::uint64_t(CopyFirstPlies(first, first + size, first) - first);
        return;
    }
    const std::uint32_t bits = std::clamp<std::uint32_t>(std::uint32_t(std::bit_width(size / 4)), 1, 16);
    const std::uint32_t shift = 64 - PartBits - bits;
    const std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
    runStarts_.assign((std::size_t(1) << bits) + 1, 0);
    for (std::size_t i = 0; i < size; ++i) ++runStarts_[((first[i].key >> shift) & mask) + 1];
    for (std::size_t run = 1; run < runStarts_.size(); ++run) runStarts_[run] += runStarts_[run - 1];
    scratch_.resize(std::max(scratch_.size(), size));
    runNext_.assign(runStarts_.begin(), runStarts_.end() - 1);
    for (std::size_t i = 0; i < size; ++i) scratch_[runNext_[(first[i].key >> shift) & mask]++] = first[i];
    TRawPosting* to = first;
    for (std::size_t run = 0; run + 1 < runStarts_.size(); ++run) {
        TRawPosting* const runFirst = scratch_.data() + runStarts_[run];
        TRawPosting* const runLast = scratch_.data() + runStarts_[run + 1];
        SortRun(runFirst, runLast);
        to = CopyFirstPlies(runFirst, runLast, to);
    }
    part.size = std::uint64_t(to - first);
}

void TPostingTable::Sort(const TPartVisit& visit) {
    size_ = 0;
    for (TPart& part : parts_) {
        SortPart(part);
        size_ += part.size;
        visit({part.postings, part.size});
    }
}

}  // namespace positions
