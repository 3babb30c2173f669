#include "positions/build/index_builder.h"

#include <algorithm>
#include <array>
#include <bit>

#include "positions/build/main_line_replay.h"
#include "positions/query/position_index.h"

namespace positions {
namespace {

// A position reached this often has its moves summed when the index is built.
constexpr std::uint32_t AggregateThreshold = 32;

std::uint32_t BucketBitsFor(std::uint64_t postings) {
    // About eight postings a bucket: the directory costs half a byte a position.
    const std::uint64_t buckets = std::max<std::uint64_t>(postings / 8, 256);
    return std::clamp<std::uint32_t>(std::uint32_t(std::bit_width(buckets - 1)), 8, 31);
}

}  // namespace

TPositionIndexBuilder::TPositionIndexBuilder() : parts_(std::size_t(1) << PartBits) {
    reader_.LayoutOnLoad = false;
    reader_.OnlyTags = ReplayTags();
}

void TPositionIndexBuilder::AddGame(std::string_view text) {
    reader_.LoadGame(text);
    AddReadGame(reader_);
}

void TPositionIndexBuilder::AddAbsent() { facts_.push_back({}); }

void TPositionIndexBuilder::AddReadGame(const TNotation& game) {
    const auto number = std::uint32_t(facts_.size());
    facts_.push_back(FactsOf(game.Header));
    ReplayMainLine(game, [&](std::uint16_t ply, const TSchachbrett&, const TZug&, TMoveCode move, TPositionKey key) {
        parts_[BucketOf(key, PartBits)].push_back({key, number, ply, move});
    });
}

std::uint64_t TPositionIndexBuilder::PostingTotal() const {
    std::uint64_t total = 0;
    for (const auto& part : parts_) total += part.size();
    return total;
}

// Sorted by key and move, and a game counts once for each position and move, at the first
// ply it plays it there. Postings come in game and ply order, so a stable sort by key and
// move keeps each game's first ply first: a counting pass on the next bits of the key, then
// the small runs it leaves sorted in place.
void TPositionIndexBuilder::SortPart(std::vector<TRawPosting>& part) {
    constexpr std::uint32_t RunBits = 11, Runs = 1u << RunBits, Shift = 64 - PartBits - RunBits;
    std::array<std::uint32_t, Runs + 1> starts{};
    for (const TRawPosting& p : part) ++starts[((p.key >> Shift) & (Runs - 1)) + 1];
    for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    std::vector<TRawPosting>& sorted = scratch_;
    sorted.resize(part.size());
    std::array<std::uint32_t, Runs> next;
    std::copy(starts.begin(), starts.end() - 1, next.begin());
    for (const TRawPosting& p : part) sorted[next[(p.key >> Shift) & (Runs - 1)]++] = p;
    const auto before = [](const TRawPosting& a, const TRawPosting& b) {
        return a.key != b.key ? a.key < b.key : a.move < b.move;
    };
    for (std::size_t b = 0; b < Runs; ++b) {
        const auto first = sorted.begin() + starts[b], last = sorted.begin() + starts[b + 1];
        if (last - first > 16) {
            std::stable_sort(first, last, before);
            continue;
        }
        for (auto i = first + 1; i < last; ++i)
            for (auto j = i; j != first && before(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    }
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const TRawPosting& a, const TRawPosting& b) {
                                 return a.key == b.key && a.move == b.move && a.game == b.game;
                             }),
                 sorted.end());
    part.swap(sorted);
}

void TPositionIndexBuilder::SumFrequentPositions(const std::vector<TRawPosting>& part, std::vector<TAggregate>& sums) const {
    for (std::size_t start = 0; start < part.size();) {
        std::size_t end = start;
        while (end < part.size() && part[end].key == part[start].key) ++end;
        if (end - start >= AggregateThreshold) {
            for (std::size_t i = start; i < end; ++i) {
                if (part[i].move == NoMove) continue;
                if (sums.empty() || sums.back().key != part[i].key || sums.back().move != part[i].move)
                    sums.push_back({part[i].key, part[i].move, 0, 0, {}});
                sums.back().totals.Add(facts_[part[i].game]);
            }
        }
        start = end;
    }
}

bool TPositionIndexBuilder::Write(const TIndexSink& sink) {
    for (auto& part : parts_) SortPart(part);
    const std::uint64_t total = PostingTotal();
    if (total > UINT32_MAX || facts_.size() > UINT32_MAX) return false;
    // The parts follow the key's top bits, so their concatenation is in key order.
    const std::uint32_t bits = std::max(BucketBitsFor(total), PartBits);
    std::vector<std::uint32_t> directory((std::size_t(1) << bits) + 1, 0);
    std::vector<TAggregate> sums;
    for (const auto& part : parts_) {
        for (const TRawPosting& p : part) ++directory[BucketOf(p.key, bits) + 1];
        SumFrequentPositions(part, sums);
    }
    for (std::size_t b = 1; b < directory.size(); ++b) directory[b] += directory[b - 1];

    TIndexHeader header;
    header.bucketBits = bits;
    header.aggregateThreshold = AggregateThreshold;
    header.gameCount = facts_.size();
    header.postingCount = total;
    header.aggregateCount = sums.size();
    header.gamesOffset = sizeof(TIndexHeader);
    header.bucketsOffset = header.gamesOffset + facts_.size() * sizeof(TGameFacts);
    header.postingsOffset = header.bucketsOffset + directory.size() * sizeof(std::uint32_t);
    header.aggregatesOffset = header.postingsOffset + total * sizeof(TPosting);

    bool written = sink(&header, sizeof header) && sink(facts_.data(), facts_.size() * sizeof(TGameFacts)) &&
                   sink(directory.data(), directory.size() * sizeof(std::uint32_t));
    std::vector<TPosting> chunk;
    for (auto& part : parts_) {
        chunk.clear();
        for (const TRawPosting& p : part) chunk.push_back({std::uint32_t(p.key), p.game, p.ply, p.move});
        written = written && sink(chunk.data(), chunk.size() * sizeof(TPosting));
        std::vector<TRawPosting>().swap(part);
    }
    written = written && sink(sums.data(), sums.size() * sizeof(TAggregate));
    facts_.clear();
    return written;
}

std::vector<std::byte> TPositionIndexBuilder::Finish() {
    std::vector<std::byte> bytes;
    Write([&](const void* data, std::size_t size) {
        const auto* from = static_cast<const std::byte*>(data);
        bytes.insert(bytes.end(), from, from + size);
        return true;
    });
    return bytes;
}

}  // namespace positions
