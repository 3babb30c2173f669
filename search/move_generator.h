#pragma once
// Pseudo-legal move generation onto the move stack, with ordering scores, and the
// selection of the best-scored unused entry.

#include "search/search_board.h"

namespace search {

// Moves that earn an ordering bonus at this ply; null when there is none.
struct TOrderingHints {
    const TMoveEntry* PrincipalVariation = nullptr;
    const TMoveEntry* Killer1 = nullptr;
    const TMoveEntry* Killer2 = nullptr;
};

// Fills the current ply's list (captures, promotions and castling always; quiet moves
// only when wanted). Returns false when the stack overflowed (sb.Overflow is then set).
bool GenerateMoves(TSearchBoard& sb, bool quiet, const TOrderingHints& hints = {});

// Index of the unused entry of the current ply with the highest score (the first of
// equal ones), marked used; -1 when none is left.
int SelectMove(TSearchBoard& sb);

}  // namespace search
