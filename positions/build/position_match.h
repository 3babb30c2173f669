#pragma once
// Whether a read game reaches a position, by replaying its main line: exactly (the same
// key as the index uses), with the same material, or with the same pawn structure. The
// index answers the exact kind at once; the looser kinds are answered by this replay.

#include <cstdint>
#include <optional>

#include "notation/game/notation.h"
#include "positions/key/position_key.h"

namespace positions {

enum class TPositionKind { Exact, Material, Pawns };

class TPositionMatch {
public:
    TPositionMatch(TPositionKind kind, const TSchachbrett& board, const TZug& state);
    // The first ply at which the game's main line stands in a matching position.
    std::optional<std::uint16_t> FirstPly(const TNotation& game) const;
    TPositionKind Kind() const { return kind_; }
    TPositionKey Key() const { return key_; }

private:
    TPositionKey KeyOf(const TSchachbrett& board, const TZug& state) const;
    TPositionKind kind_;
    TPositionKey key_;
};

}  // namespace positions
