#pragma once
// The position index as bytes, the same in memory and in its cache file. Every record is
// read with memcpy from unaligned bytes, and every offset and count is checked against the
// payload before use, since a cache file may be damaged.
//
// Layout: one TGameFacts per game (entry order), then the postings sorted by key, then the
// bucket directory (2^bucketBits + 1 posting numbers, by the key's top bits), then the
// aggregates sorted by (key, move), then the header. The header comes last because the
// index is written in one pass as its postings are merged, and only then are the counts
// known.

#include <cstdint>

namespace positions {

constexpr std::uint32_t IndexFormatTag = 0x58495056;  // "VPIX"

struct TIndexHeader {
    std::uint32_t formatTag = IndexFormatTag;
    std::uint32_t bucketBits = 0;
    std::uint32_t aggregateThreshold = 0;  // keys with at least this many postings are aggregated
    std::uint32_t reserved = 0;
    std::uint64_t gameCount = 0, postingCount = 0, aggregateCount = 0;
    std::uint64_t gamesOffset = 0, bucketsOffset = 0, postingsOffset = 0, aggregatesOffset = 0;
};

enum TGameResult : std::uint8_t { ResultUnknown = 0, ResultWhiteWins = 1, ResultDraw = 2, ResultBlackWins = 3 };
enum : std::uint8_t { GameIndexed = 1 };  // TGameFacts::flags; clear for deleted or unread entries

struct TGameFacts {
    std::uint16_t whiteElo = 0, blackElo = 0, year = 0;  // 0 unknown
    std::uint8_t result = ResultUnknown;
    std::uint8_t flags = 0;
};
static_assert(sizeof(TGameFacts) == 8);

// One position of one game: the key's low half (the bucket holds its top bits), the
// game's entry, the ply the position stands before, the move played from it.
struct TPosting {
    std::uint32_t keyLow = 0;
    std::uint32_t game = 0;
    std::uint16_t ply = 0;
    std::uint16_t move = 0;
};
static_assert(sizeof(TPosting) == 12);

// The sums of one move from one position, for the positions many games reach.
struct TMoveTotals {
    std::uint32_t games = 0, whiteWins = 0, draws = 0, blackWins = 0;
    std::uint32_t whiteEloCount = 0, blackEloCount = 0, yearCount = 0, reserved = 0;
    std::uint64_t whiteEloSum = 0, blackEloSum = 0, yearSum = 0;
    void Add(const TGameFacts& game);
    void Add(const TMoveTotals& other);
};

struct TAggregate {
    std::uint64_t key = 0;
    std::uint16_t move = 0;
    std::uint16_t reserved16 = 0;
    std::uint32_t reserved32 = 0;
    TMoveTotals totals;
};
static_assert(sizeof(TAggregate) == 72);

}  // namespace positions
