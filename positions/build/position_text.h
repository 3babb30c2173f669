#pragma once
// A position named by text: a FEN (or the start) and SAN moves played from it, as the
// command line gives it.

#include <string>
#include <variant>

#include "rules/types.h"

namespace positions {

struct TBoardPosition {
    TSchachbrett board{};
    TZug state;              // side to move, castling rights, en-passant square
    TFischerInfo fischer;    // Active for a Chess960 start array
    const TFischerInfo* Info() const { return fischer.Active ? &fischer : nullptr; }
};

// The position after moves (SAN separated by blanks; move numbers allowed) from fen, or
// from the start when fen is empty. Otherwise a one-line reason.
std::variant<TBoardPosition, std::string> PositionFromText(const std::string& fen, const std::string& moves);

}  // namespace positions
