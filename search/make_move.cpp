#include "search/make_move.h"

#include <cstdlib>
#include <utility>

#include "search/attack.h"

namespace search {

TRookMove CastlingRookMove(const TSearchBoard& sb, const TMoveEntry& move, std::int32_t side) {
    const std::int32_t base = side == White ? 0 : 70;
    const bool kingSide = move.Castling == 1 || move.Castling == 3;
    const std::int32_t to = (kingSide ? SqF1 : SqD1) + base;
    if (move.Castling <= 2) return {(kingSide ? SqH1 : SqA1) + base, to};
    const TFischerInfo& info = *sb.Fischer;
    if (side == White) return {kingSide ? info.WhiteRookKingSide : info.WhiteRookQueenSide, to};
    return {kingSide ? info.BlackRookKingSide : info.BlackRookQueenSide, to};
}

namespace {

void updateMaterial(TSearchBoard& sb, const TMoveEntry& move) {
    const int ply = sb.Ply;
    std::int32_t gain = PieceValue[move.Captured];
    std::int32_t nonPawn = sb.NonPawn[ply];
    if (move.Captured != Pawn) nonPawn -= PieceValue[move.Captured];
    if (move.Promotion != 0) {
        gain += PieceValue[move.Promotion] - PieceValue[Pawn];
        nonPawn += PieceValue[move.Promotion];
    }
    sb.Material[ply + 1] = -(sb.Material[ply] + gain);
    sb.NonPawn[ply + 1] = nonPawn;
}

// Puts king and rook on their castled squares, or back where they came from. King and
// rook may land on each other's start squares in Chess960, hence both emptied first.
void moveCastlingPieces(TSearchBoard& sb, const TMoveEntry& move, std::int32_t side, bool forward) {
    const TRookMove rook = CastlingRookMove(sb, move, side);
    const TRookMove king{move.From, move.To};
    const auto [kingFrom, kingTo] = forward ? std::pair{king.From, king.To} : std::pair{king.To, king.From};
    const auto [rookFrom, rookTo] = forward ? std::pair{rook.From, rook.To} : std::pair{rook.To, rook.From};
    sb.Board[kingFrom] = Empty;
    sb.Board[rookFrom] = Empty;
    sb.Board[rookTo] = side * Rook;
    sb.Board[kingTo] = side * King;
    const int mark = forward ? 1 : -1;
    sb.Moved[rook.From] += mark;
    sb.Moved[rook.To] += mark;
}

}  // namespace

void MakeMove(TSearchBoard& sb, const TMoveEntry& move) {
    const int ply = sb.Ply;
    const std::int32_t side = sb.Side;
    TUndo& undo = sb.Undo[ply];
    undo.Move = move;
    undo.Moved = sb.Board[move.From];
    undo.CapturedSquare = move.IsEnPassantCapture() ? move.EnPassant : move.To;
    undo.Captured = move.Castling != 0 ? Empty : sb.Board[undo.CapturedSquare];
    undo.Castled = sb.Castled[SideIndex(side)];

    updateMaterial(sb, move);
    if (move.Castling != 0) {
        moveCastlingPieces(sb, move, side, true);
        sb.Castled[SideIndex(side)] = true;
    } else {
        sb.Board[undo.CapturedSquare] = Empty;
        sb.Board[move.From] = Empty;
        sb.Board[move.To] = move.Promotion != 0 ? side * move.Promotion : undo.Moved;
    }
    if (std::abs(undo.Moved) == King) sb.KingSquare[SideIndex(side)] = move.To;
    ++sb.Moved[move.From];
    ++sb.Moved[move.To];
    sb.EnPassant[ply + 1] = move.Captured == 0 ? move.EnPassant : 0;
    sb.LastTo[ply + 1] = move.To;
    sb.Side = -side;
    sb.Ply = ply + 1;
}

void UnmakeMove(TSearchBoard& sb) {
    const int ply = sb.Ply - 1;
    const std::int32_t side = -sb.Side;
    const TUndo& undo = sb.Undo[ply];
    const TMoveEntry& move = undo.Move;
    --sb.Moved[move.From];
    --sb.Moved[move.To];
    if (move.Castling != 0) {
        moveCastlingPieces(sb, move, side, false);
    } else {
        sb.Board[move.To] = Empty;
        sb.Board[undo.CapturedSquare] = undo.Captured;
        sb.Board[move.From] = undo.Moved;
    }
    if (std::abs(undo.Moved) == King) sb.KingSquare[SideIndex(side)] = move.From;
    sb.Castled[SideIndex(side)] = undo.Castled;
    sb.Side = side;
    sb.Ply = ply;
}

bool LeavesKingSafe(TSearchBoard& sb, const TMoveEntry& move) {
    MakeMove(sb, move);
    const bool safe = !KingInCheck(sb, -sb.Side);
    UnmakeMove(sb);
    return safe;
}

}  // namespace search
