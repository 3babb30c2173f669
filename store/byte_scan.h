#pragma once
// Looking for a few byte values eight bytes at a time, for the scanners of game texts
// whose runs are too short for a library call per run.

#include <bit>
#include <cstdint>

// The high bit of each zero byte of word is set; bits above the lowest zero byte may be
// set wrongly, the lowest one is exact.
inline std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
}

// The high bit of exactly each zero byte of word.
inline std::uint64_t ExactZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & low7) + low7) | word | low7);
}

// The high bit of each byte of word below limit (at most 128) is set; as with ZeroBytes
// only the lowest flagged byte is exact.
inline std::uint64_t BytesBelow(std::uint64_t word, unsigned char limit) {
    return (word - 0x0101010101010101ull * limit) & ~word & 0x8080808080808080ull;
}

// Every byte of the word set to c.
constexpr std::uint64_t EveryByte(unsigned char c) { return 0x0101010101010101ull * c; }

// The index of the lowest byte flagged by ZeroBytes (found != 0); in memory order that is
// the first byte on a little-endian machine, which the callers check for.
inline int LowestFlaggedByte(std::uint64_t found) { return std::countr_zero(found) / 8; }
