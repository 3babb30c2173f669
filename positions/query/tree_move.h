#pragma once
// A move of the index in a given position: whether it is legal there (a key shared by two
// positions would otherwise show a stranger's moves), the record it makes, and its SAN.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "positions/key/move_code.h"
#include "rules/types.h"

namespace positions {

// Piece letters by kind (index Pawn..King); the pawn's is never written.
using TPieceLetters = std::array<std::string_view, 7>;
inline constexpr TPieceLetters EnglishLetters = {"", "", "R", "B", "N", "Q", "K"};

// The record after the move (as ApplyMove leaves it), or nothing when the move is not
// legal in the position described by board and state.
std::optional<TZug> PlayedMove(const TSchachbrett& board, const TZug& state, TMoveCode code, const TFischerInfo* info);

// The move in SAN with check and mate marks; "" when it is not legal there.
std::string MoveSan(const TSchachbrett& board, const TZug& state, TMoveCode code, const TFischerInfo* info,
                    const TPieceLetters& letters = EnglishLetters);

}  // namespace positions
