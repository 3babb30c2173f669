#pragma once
// Whether a move read from the text leaves the mover's own king attacked, and whether it
// attacks the other king, answered from the lines the move opens and closes.

#include <cstdint>

#include "rules/types.h"

class TPieceLists;

// True when, with zug's piece moved from FromSquare to ToSquare (and its en-passant victim
// taken), the king of side stands attacked; king is its square before the move, -1 when
// side has no king (which has nothing to leave in check). inCheck says whether that king
// is attacked before the move. The board is left as it was. Valid piece lists of the
// board before the move, when given, spare the scan of every line from the king.
bool LeavesKingAttacked(TSchachbrett& board, const TZug& zug, std::int32_t side, std::int32_t king, bool inCheck,
                        const TPieceLists* lists = nullptr);

// IsSquareAttacked answered from valid piece lists of the board: whether the enemies of
// side attack square.
bool IsSquareAttackedFromLists(const TPieceLists& lists, std::int32_t square, std::int32_t side);

// True when the move zug of mover, already played on board, attacks the king on
// enemyKing (-1 when there is none); lists, when given, are those of the board.
bool GivesCheck(const TSchachbrett& board, const TZug& zug, std::int32_t mover, std::int32_t enemyKing,
                const TPieceLists* lists = nullptr);
