#pragma once
// Questions to a position index held as bytes (in memory or mapped from its cache): the
// moves played from a position with their totals, and the games that reach it. A damaged
// index answers with fewer rows, never with a read outside its bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "positions/key/move_code.h"
#include "positions/key/position_key.h"
#include "positions/query/index_format.h"

namespace positions {

struct TTreeRow {
    TMoveCode move = NoMove;
    TMoveTotals totals;
};

struct TGameAtPly {
    std::uint32_t game = 0;  // the entry in the file, from 0
    std::uint16_t ply = 0;   // plies played before the position, from the game's start
    bool operator==(const TGameAtPly&) const = default;
};

class TPositionIndex {
public:
    // Empty when the header or a section does not fit in bytes.
    static std::optional<TPositionIndex> Over(std::span<const std::byte> bytes);

    // One row per move played from the position, most games first (then by move code, so
    // the order is stable).
    std::vector<TTreeRow> Tree(TPositionKey key) const;
    // Each game that reaches the position once, at the first ply it does, in entry order.
    std::vector<TGameAtPly> Games(TPositionKey key) const;

    std::uint64_t GameCount() const { return header_.gameCount; }
    std::uint64_t PostingCount() const { return header_.postingCount; }
    TGameFacts Facts(std::uint32_t game) const;

private:
    explicit TPositionIndex(std::span<const std::byte> bytes, const TIndexHeader& header)
        : bytes_(bytes), header_(header) {}
    template <typename Visit> void ForEachPosting(TPositionKey key, Visit visit) const;
    bool FindAggregates(TPositionKey key, std::vector<TTreeRow>& rows) const;

    std::span<const std::byte> bytes_;
    TIndexHeader header_;
};

// The bucket of a key for a directory of 2^bits buckets.
inline std::uint64_t BucketOf(TPositionKey key, std::uint32_t bits) { return key >> (64 - bits); }

}  // namespace positions
