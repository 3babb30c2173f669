#include "positions/build/index_builder.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

TPositionIndexBuilder::TPositionIndexBuilder() {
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
        postings_.Add({key, number, ply, move});
    });
}

void TPositionIndexBuilder::SumFrequentPositions(std::span<const TRawPosting> postings,
                                                 std::vector<TAggregate>& sums) const {
    for (std::size_t start = 0; start < postings.size();) {
        std::size_t end = start;
        while (end < postings.size() && postings[end].key == postings[start].key) ++end;
        if (end - start >= AggregateThreshold) {
            for (std::size_t i = start; i < end; ++i) {
                if (postings[i].move == NoMove) continue;
                if (sums.empty() || sums.back().key != postings[i].key || sums.back().move != postings[i].move)
                    sums.push_back({postings[i].key, postings[i].move, 0, 0, {}});
                sums.back().totals.Add(facts_[postings[i].game]);
            }
        }
        start = end;
    }
}

bool TPositionIndexBuilder::Write(const TIndexSink& sink) {
    const std::uint64_t added = postings_.Size();
    if (added > UINT32_MAX || facts_.size() > UINT32_MAX) {
        postings_.Clear();
        facts_.clear();
        return false;
    }
    // The directory's size comes from the count before a game's repeated plies are left out,
    // which are few.
    const std::uint32_t bits = BucketBitsFor(added);
    std::vector<std::uint32_t> directory((std::size_t(1) << bits) + 1, 0);
    std::vector<TAggregate> sums;
    std::uint64_t total = 0;
    postings_.Sort([&](std::span<const TRawPosting> part) {
        for (const TRawPosting& p : part) ++directory[BucketOf(p.key, bits) + 1];
        total += part.size();
        SumFrequentPositions(part, sums);
    });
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

    const bool written = sink(&header, sizeof header) && sink(facts_.data(), facts_.size() * sizeof(TGameFacts)) &&
                         sink(directory.data(), directory.size() * sizeof(std::uint32_t)) &&
                         postings_.WritePacked([&](std::span<const std::byte> bytes) { return sink(bytes.data(), bytes.size()); }) &&
                         sink(sums.data(), sums.size() * sizeof(TAggregate));
    postings_.Clear();
    facts_.clear();
    return written;
}

std::vector<std::byte> TPositionIndexBuilder::Finish() {
    std::vector<std::byte> bytes;
    Write([&](const void* data, std::size_t size) {
        const auto* from = static_cast<const std::byte*>(data);
        // The header comes first and tells the whole size.
        if (bytes.empty() && size == sizeof(TIndexHeader)) {
            TIndexHeader header;
            std::memcpy(&header, data, sizeof header);
            bytes.reserve(header.aggregatesOffset + header.aggregateCount * sizeof(TAggregate));
        }
        bytes.insert(bytes.end(), from, from + size);
        return true;
    });
    return bytes;
}

}  // namespace positions
