#include "rules/en_passant.h"

#include "rules/movegen.h"

std::int32_t CapturableEnPassantSquare(const TSchachbrett& board, const TZug& zug) {
    const std::int32_t target = zug.EnPassantSquare;
    if (target < SqA1 || target > SqH8) return 0;
    const std::int32_t side = zug.SideToMove;
    // A square read from a hand-written FEN may have no pawn to take behind it.
    if (board[target] != Empty || board[target - 10 * side] != -side * Pawn) return 0;
    // The taking pawn stands beside the pawn that made the double step.
    for (const std::int32_t from : {target - 10 * side - 1, target - 10 * side + 1}) {
        if (board[from] != side * Pawn) continue;
        TZug capture = zug;
        capture.FromSquare = from;
        capture.ToSquare = target;
        if (IsLegalMove(board, capture, nullptr)) return target;
    }
    return 0;
}
