/*
 * Answers questions from a position index held as raw bytes. Over checks the trailing header and
 * the bounds of every section once. Facts, ForEachPosting and FindAggregates then memcpy records
 * at offsets that lie inside those bounds. Tree takes a key's stored aggregates when there are any
 * and otherwise sums its postings game by game. Games lists the postings with duplicate games
 * removed. The index holds only a span, so the bytes must outlive it.
 */
#include "positions/query/position_index.h"

#include <algorithm>
#include <cstring>

namespace positions {
namespace {

template <typename T>
T ReadAt(std::span<const std::byte> bytes, std::uint64_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Whether count records of size bytes from offset lie inside a payload of total bytes,
// without overflowing.
bool Fits(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t total) {
    // Dividing rather than multiplying keeps the test from overflowing: offset 100, total 124 and
    // size 12 allow (124-100)/12 = 2 records.
    return offset <= total && count <= (total - offset) / size;
}

}  // namespace

std::optional<TPositionIndex> TPositionIndex::Over(std::span<const std::byte> bytes) {
    if (bytes.size() < sizeof(TIndexHeader)) return std::nullopt;
    // The header fills the last bytes, so total is both its offset and the length every section
    // must fit in.
    const std::uint64_t total = bytes.size() - sizeof(TIndexHeader);
    const auto header = ReadAt<TIndexHeader>(bytes, total);
    // A bucketBits of 0 would make BucketOf shift by 64, which is undefined in C++, so at least 1
    // bit is required.
    if (header.formatTag != IndexFormatTag || header.bucketBits < 1 || header.bucketBits > 31) return std::nullopt;
    // The directory has one entry more than there are buckets, so bucket b's postings run from
    // entry b to entry b+1. With 3 bits that is 9 entries.
    const std::uint64_t buckets = (std::uint64_t(1) << header.bucketBits) + 1;
    if (!Fits(header.gamesOffset, header.gameCount, sizeof(TGameFacts), total) ||
        !Fits(header.bucketsOffset, buckets, sizeof(std::uint32_t), total) ||
        !Fits(header.postingsOffset, header.postingCount, sizeof(TPosting), total) ||
        !Fits(header.aggregatesOffset, header.aggregateCount, sizeof(TAggregate), total) ||
        header.gameCount > UINT32_MAX || header.postingCount > UINT32_MAX)
        return std::nullopt;
    return TPositionIndex(bytes, header);
}

TGameFacts TPositionIndex::Facts(std::uint32_t game) const {
    // A game number out of range gives zeroed facts (unknown Elo, year and result) instead of a
    // read.
    if (game >= header_.gameCount) return {};
    return ReadAt<TGameFacts>(bytes_, header_.gamesOffset + std::uint64_t(game) * sizeof(TGameFacts));
}

template <typename Visit>
void TPositionIndex::ForEachPosting(TPositionKey key, Visit visit) const {
    // Keys are compared only on their top bucketBits bits (through the bucket) and their low 32
    // bits (through keyLow). Two keys that differ only in the bits between them therefore share
    // postings.
    const std::uint64_t bucket = BucketOf(key, header_.bucketBits);
    const std::uint64_t at = header_.bucketsOffset + bucket * sizeof(std::uint32_t);
    const std::uint64_t begin = ReadAt<std::uint32_t>(bytes_, at);
    const std::uint64_t end = ReadAt<std::uint32_t>(bytes_, at + sizeof(std::uint32_t));
    // Directory entries come from the file, so a decreasing pair, or an end past postingCount,
    // yields nothing. Over already made sure postingCount records fit.
    if (begin > end || end > header_.postingCount) return;
    const auto low = std::uint32_t(key);
    for (std::uint64_t i = begin; i < end; ++i) {
        const auto posting = ReadAt<TPosting>(bytes_, header_.postingsOffset + i * sizeof(TPosting));
        // Skipping out-of-range game numbers lets every visitor pass posting.game on without
        // checking it again.
        if (posting.keyLow == low && posting.game < header_.gameCount) visit(posting);
    }
}

bool TPositionIndex::FindAggregates(TPositionKey key, std::vector<TTreeRow>& rows) const {
    // Aggregates are sorted by key and then by move, so a lower-bound binary search on the 64-bit
    // key finds the first match. The loop below then collects the run that follows it.
    const auto keyAt = [&](std::uint64_t i) {
        return ReadAt<std::uint64_t>(bytes_, header_.aggregatesOffset + i * sizeof(TAggregate));
    };
    std::uint64_t low = 0, high = header_.aggregateCount;
    while (low < high) {
        // Written as low + (high-low)/2 so that the sum cannot overflow.
        const std::uint64_t middle = low + (high - low) / 2;
        if (keyAt(middle) < key) low = middle + 1;
        else high = middle;
    }
    for (std::uint64_t i = low; i < header_.aggregateCount && keyAt(i) == key; ++i) {
        const auto record = ReadAt<TAggregate>(bytes_, header_.aggregatesOffset + i * sizeof(TAggregate));
        rows.push_back({record.move, record.totals});
    }
    // Tree passes an empty vector, so the result tells whether any record matched.
    return !rows.empty();
}

std::vector<TTreeRow> TPositionIndex::Tree(TPositionKey key) const {
    std::vector<TTreeRow> rows;
    // Keys reached by many games have their totals stored in advance; any other key falls back to
    // scanning its postings.
    if (!FindAggregates(key, rows)) {
        // Few games reach this position: their postings are summed here.
        ForEachPosting(key, [&](const TPosting& posting) {
            // A posting whose move is NoMove still counts in Games but adds no tree row.
            if (posting.move == NoMove) return;
            // A linear search is enough here, because this path only runs for keys with few
            // postings.
            auto row = std::find_if(rows.begin(), rows.end(), [&](const TTreeRow& r) { return r.move == posting.move; });
            if (row == rows.end()) row = rows.insert(rows.end(), TTreeRow{posting.move, {}});
            row->totals.Add(Facts(posting.game));
        });
    }
    std::sort(rows.begin(), rows.end(), [](const TTreeRow& a, const TTreeRow& b) {
        return a.totals.games != b.totals.games ? a.totals.games > b.totals.games : a.move < b.move;
    });
    return rows;
}

std::vector<TGameAtPly> TPositionIndex::Games(TPositionKey key) const {
    std::vector<TGameAtPly> games;
    ForEachPosting(key, [&](const TPosting& posting) { games.push_back({posting.game, posting.ply}); });
    // Sorting by game and then by ply puts each game's earliest ply first. The unique call below
    // keeps that one and drops the rest, e.g. (7,12),(7,30) becomes (7,12).
    std::sort(games.begin(), games.end(), [](const TGameAtPly& a, const TGameAtPly& b) {
        return a.game != b.game ? a.game < b.game : a.ply < b.ply;
    });
    games.erase(std::unique(games.begin(), games.end(),
                            [](const TGameAtPly& a, const TGameAtPly& b) { return a.game == b.game; }),
                games.end());
    return games;
}

}  // namespace positions
