#pragma once
// The postings of a sorted run as they are spilled: each coded against the one before it
// (the key as a difference, the move within a key and the game within a key and move as
// differences too) in base-128 varints, so a run costs a fraction of its memory size on
// its way through the page cache.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "positions/build/posting_table.h"

namespace positions {

// The most bytes one posting can take: a 64-bit, a 16-bit, a 32-bit and a 16-bit varint.
constexpr std::size_t MaxCodedPosting = 10 + 3 + 5 + 3;

class TRunEncoder {
public:
    // Postings must come in the table's sorted order; a new run starts from nothing.
    void Append(const TRawPosting& posting, std::vector<std::uint8_t>& out) {
        const std::uint64_t keyStep = posting.key - previous_.key;
        const bool sameKey = keyStep == 0;
        const bool sameMove = sameKey && posting.move == previous_.move;
        Put(keyStep, out);
        Put(sameKey ? posting.move - previous_.move : posting.move, out);
        Put(sameMove ? posting.game - previous_.game : posting.game, out);
        Put(posting.ply, out);
        previous_ = posting;
    }

private:
    static void Put(std::uint64_t value, std::vector<std::uint8_t>& out) {
        for (; value >= 0x80; value >>= 7) out.push_back(std::uint8_t(value | 0x80));
        out.push_back(std::uint8_t(value));
    }

    TRawPosting previous_{};
};

class TRunDecoder {
public:
    // Reads one posting from the bytes [at, end); null when they end inside it.
    const std::uint8_t* Next(const std::uint8_t* at, const std::uint8_t* end, TRawPosting& posting) {
        std::uint64_t keyStep = 0, move = 0, game = 0, ply = 0;
        if (!(at = Get(at, end, keyStep)) || !(at = Get(at, end, move)) || !(at = Get(at, end, game)) ||
            !(at = Get(at, end, ply)))
            return nullptr;
        const bool sameKey = keyStep == 0;
        const bool sameMove = sameKey && move == 0;
        posting.key = previous_.key + keyStep;
        posting.move = std::uint16_t(sameKey ? previous_.move + move : move);
        posting.game = std::uint32_t(sameMove ? previous_.game + game : game);
        posting.ply = std::uint16_t(ply);
        previous_ = posting;
        return at;
    }

private:
    static const std::uint8_t* Get(const std::uint8_t* at, const std::uint8_t* end, std::uint64_t& value) {
        for (std::uint32_t shift = 0; at < end && shift < 64; shift += 7) {
            const std::uint8_t byte = *at++;
            value |= std::uint64_t(byte & 0x7f) << shift;
            if (byte < 0x80) return at;
        }
        return nullptr;
    }

    TRawPosting previous_{};
};

}  // namespace positions
