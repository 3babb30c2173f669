#pragma once
// A hash of the key FENs of one table: the first row of each key, found in constant time,
// and a cheap filter on the placement of pieces that rules out most positions before
// their FEN is written. The few keys that several rows share keep the later rows too, so
// that a game in one of their move orders finds its own row.

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rules/fen.h"
#include "rules/types.h"

// A hash of where the pieces stand: each rank's cells packed four bits apiece, mixed.
inline std::uint64_t PlacementHash(const TSchachbrett& board) {
    std::uint64_t hash = 0;
    for (int rank = 0; rank < 8; ++rank) {
        std::uint64_t cells = 0;
        for (int file = 0; file < 8; ++file)
            cells |= static_cast<std::uint64_t>(board[21 + 10 * rank + file] & 15) << (4 * file);
        hash = (hash ^ cells) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    return hash;
}

class TFenIndex {
public:
    template <typename Row>
    explicit TFenIndex(std::span<const Row> rows) : placements_(std::make_unique<Filter>()) {
        rows_.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto row = static_cast<std::int32_t>(i);
            if (const auto [first, added] = rows_.emplace(rows[i].Key, row); !added) {
                std::vector<Sharer>& group = sharedKeys_[first->second];
                if (group.empty()) group.push_back({first->second, rows[first->second].MoveOrder});
                group.push_back({row, rows[i].MoveOrder});
            }
            fewestPieces_ = std::min(fewestPieces_, PiecesOfKey(rows[i].Key));
            TSchachbrett board{};
            TZug zug;
            std::int16_t moveNumber = 1;
            if (FENToPosition(std::string(rows[i].Key), board, zug, nullptr, moveNumber))
                placements_->set(PlacementHash(board) % FilterBits);
            else
                placements_->set();  // a key the filter cannot place: let every position through
        }
    }

    // False when no key has this placement; true may be a false alarm.
    bool MayHold(std::uint64_t placementHash) const { return placements_->test(placementHash % FilterBits); }

    // The first row whose key is fen, -1 when none.
    std::int32_t Find(std::string_view fen) const {
        const auto found = rows_.find(fen);
        return found == rows_.end() ? -1 : found->second;
    }

    // Of the rows whose key is fen, the one reached by moveOrder, else the first.
    std::int32_t Find(std::string_view fen, std::uint64_t moveOrder) const {
        const std::int32_t first = Find(fen);
        const auto group = sharedKeys_.find(first);
        if (group == sharedKeys_.end()) return first;
        for (const Sharer& sharer : group->second)
            if (sharer.order == moveOrder) return sharer.row;
        return first;
    }

    // No key has fewer pieces on the board than this.
    std::int32_t FewestPieces() const { return fewestPieces_; }

    // The number of pieces the placement field of fen shows.
    static std::int32_t PiecesOfKey(std::string_view fen) {
        std::int32_t pieces = 0;
        for (const char c : fen.substr(0, fen.find(' '))) pieces += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return pieces;
    }

private:
    static constexpr std::size_t FilterBits = 1 << 18;
    using Filter = std::bitset<FilterBits>;

    struct Sharer {
        std::int32_t row;
        std::uint64_t order;
    };

    std::unordered_map<std::string_view, std::int32_t> rows_;  // emplace keeps the first row
    std::unordered_map<std::int32_t, std::vector<Sharer>> sharedKeys_;  // every row of the key, by its first row
    std::unique_ptr<Filter> placements_;
    std::int32_t fewestPieces_ = 32;
};
