#include "classify/openings/main_line_walk.h"

#include <algorithm>
#include <string>

#include "classify/openings/opening_key.h"
#include "rules/position.h"
#include "rules/squares.h"

namespace {

std::int32_t piecesOn(const TSchachbrett& board) {
    std::int32_t pieces = 0;
    for (int square = SqA1; square <= SqH8; ++square) pieces += board[square] != Empty && board[square] != OffBoard;
    return pieces;
}

}  // namespace

void FindLatestTableRows(TNotation& notation, std::span<TTableSearch> searches) {
    std::int32_t fewestPieces = 32, widestReach = 0;
    for (TTableSearch& search : searches) {
        search.Row = -1;
        fewestPieces = std::min(fewestPieces, search.Index->FewestPieces());
        widestReach = std::max(widestReach, search.MaxStepsBack);
    }
    const std::int32_t plies = notation.MainLineLength();
    notation.CurrentBoard = notation.StartPosition;
    notation.CurrentZug = notation.StartZug;
    notation.CurrentNode = nullptr;
    PBaum next = notation.RootLine != nullptr ? notation.RootLine->First : nullptr;
    // A set-up game's moves are no move order of the tables.
    const bool fromInitialPosition = IsStartPosition(notation.StartPosition) && notation.StartZug.SideToMove == White;
    std::uint64_t order = fromInitialPosition ? NoMovesOrder : 0;
    std::string fen;
    std::int32_t pieces = piecesOn(notation.CurrentBoard);
    for (std::int32_t ply = 0; pieces >= fewestPieces; ++ply) {
        if (plies - ply <= widestReach) {
            const std::uint64_t placement = PlacementHash(notation.CurrentBoard);
            fen.clear();
            for (TTableSearch& search : searches) {
                if (plies - ply > search.MaxStepsBack || !search.Index->MayHold(placement)) continue;
                if (fen.empty()) OpeningKey(notation.CurrentBoard, notation.CurrentZug, fen);
                if (const std::int32_t row = search.Index->Find(fen, order); row >= 0) search.Row = row;
            }
        }
        if (next == nullptr) break;
        notation.StepForward(next);
        if (fromInitialPosition) order = MoveOrderAfter(order, next->Zug);
        pieces -= next->Zug.CapturedPiece != Empty || next->Zug.EnPassantVictim != 0;
        next = next->Next;
    }
}
