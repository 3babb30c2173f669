#pragma once
// One game of an open PGN file.

#include <cstdint>

// A file of millions of games is held in memory entry by entry: the start and the length
// share 16 bytes with the GameID, 48 bits each (256 TiB), so no file is too large.
class TGameEntry {
public:
    TGameEntry() = default;
    TGameEntry(std::int32_t gameID, std::int64_t start, std::int64_t end) : GameID(gameID) { SetSpan(start, end); }

    // Names the game while the file is open; unchanged when other games come or go.
    std::int32_t GameID = 0;

    // The "[" of its first tag.
    std::int64_t StartOffset() const { return static_cast<std::int64_t>(startAndLengthHigh_ & kLow48); }
    std::int64_t Length() const {
        return static_cast<std::int64_t>(((startAndLengthHigh_ >> 48) << 32) | lengthLow_);
    }
    // Just past its text.
    std::int64_t EndOffset() const { return StartOffset() + Length(); }

    // 0 <= start <= end.
    void SetSpan(std::int64_t start, std::int64_t end) {
        const auto length = static_cast<std::uint64_t>(end - start);
        lengthLow_ = static_cast<std::uint32_t>(length);
        startAndLengthHigh_ = (static_cast<std::uint64_t>(start) & kLow48) | ((length >> 32) << 48);
    }
    void Shift(std::int64_t by) { SetSpan(StartOffset() + by, EndOffset() + by); }
    void SetEnd(std::int64_t end) { SetSpan(StartOffset(), end); }

private:
    static constexpr std::uint64_t kLow48 = (std::uint64_t{1} << 48) - 1;
    std::uint32_t lengthLow_ = 0;
    std::uint64_t startAndLengthHigh_ = 0;
};

static_assert(sizeof(TGameEntry) == 16);
