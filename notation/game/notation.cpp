// Life cycle of a game and the tree routines.
#include "notation/game/notation.h"

#include <algorithm>

#include "notation/position/castling.h"
#include "rules/apply_move.h"
#include "rules/position.h"

TNotation::TNotation() {
    // Header points into this object's own lists, and the deleted copy operations keep a copy from
    // pointing into another object.
    Header.OtherTags = &OtherTagsList;
    Header.ReadTagLines = &ReadTagLinesList;
    // The handlers are still empty here, so ResetGame's events reach no one.
    ResetGame();
}

void TNotation::SetModified(bool value) {
    Modified = value;
    // Only setting the flag fires OnGameChanged; clearing it is silent.
    if (value && OnGameChanged) OnGameChanged(*this);
}

void TNotation::fireMoveChangeAtStart() {
    if (OnMoveChange) OnMoveChange(*this, StartZug, StartPosition, false);
}

void TNotation::fireError(const std::string& message) {
    if (OnError) OnError(*this, message);
}

void TNotation::TidyOtherTags() {
    // std::unique drops only adjacent repeats, so the list is sorted first.
    std::sort(OtherTagsList.begin(), OtherTagsList.end());
    OtherTagsList.erase(std::unique(OtherTagsList.begin(), OtherTagsList.end()), OtherTagsList.end());
}

void TNotation::ResetGame() {
    SetModified(false);
    CurrentBoard = StartPosition = StartBoard;
    ResetEventData(Header);
    GameComment.clear();
    StartMoveNumber = 1;
    // FromSquare and ToSquare survive the reset; every other field of StartZug is rebuilt from the
    // constructor values.
    const std::int32_t from = StartZug.FromSquare;
    const std::int32_t to = StartZug.ToSquare;
    StartZug = TZug{CastleAll, 0, White};
    StartZug.FromSquare = from;
    StartZug.ToSquare = to;
    OtherTagsList.clear();
    FischerInfo = TFischerInfo{};
    CurrentNode = nullptr;  // the host is told of the start, not of a move of the old game
    fireMoveChangeAtStart();
}

void TNotation::NewGame() {
    ResetGame();
    // ResetGame leaves the tree untouched, and the moves are freed and the empty text laid out
    // only afterwards.
    DeleteAllMoves();
}

void TNotation::DeleteAllMoves() {
    FreeLine(RootLine);
    // The receiving line may lie in the freed tree, so the next LinkNode must start again from the
    // main line.
    receivingLine_ = nullptr;
    CurrentNode = nullptr;
    Relayout();
}

void TNotation::SetStartPosition(const TSchachbrett& board, const TZug& zug, std::int32_t moveNumber) {
    SetModified(true);
    // A value of -1 keeps the present start number; any other value is stored as 16 bits.
    if (moveNumber != -1) StartMoveNumber = static_cast<std::uint16_t>(moveNumber);
    StartPosition = board;
    StartZug = zug;
    CurrentBoard = board;
    // CheckShuffledStart reads CurrentBoard, so the board has to be set before it runs.
    CheckShuffledStart();
    DeleteAllMoves();
}

void TNotation::CheckShuffledStart() {
    TFischerInfo info;
    // The rights stay as the FEN or the set-up gave them.
    if (IsShuffledStartPosition(CurrentBoard)) {
        info.Active = true;
        for (std::int32_t index = 0; index < 64; ++index) {
            // This maps the 64 indexes onto the board's 10-wide squares: index 0 gives 21, index 9
            // gives 21+1+10 = 32, and index 63 gives 98.
            const std::int32_t square = 21 + index % 8 + 10 * (index / 8);
            switch (CurrentBoard[square]) {
                // The first rook of a colour in scan order is stored as the queen-side rook, and
                // any later one overwrites the king-side rook.
                case Rook: (info.WhiteRookQueenSide == 0 ? info.WhiteRookQueenSide : info.WhiteRookKingSide) = square; break;
                case -Rook: (info.BlackRookQueenSide == 0 ? info.BlackRookQueenSide : info.BlackRookKingSide) = square; break;
                case King: info.WhiteKingSquare = square; break;
                case -King: info.BlackKingSquare = square; break;
                default: break;
            }
        }
    }
    // The info is replaced and reported even without a shuffled start, and then it holds only its
    // default values.
    FischerInfo = info;
    if (OnFischerInfo) OnFischerInfo(*this, info);
}

void TNotation::AddVariationLine(TBaum& node) { receivingLine_ = ::AddVariationLine(pool_, node); }

void TNotation::LinkNode(PBaum node) {
    // With no receiving line set, the main line takes the node, and it is created on the first
    // link.
    if (receivingLine_ == nullptr) {
        if (RootLine == nullptr) RootLine = pool_.NewLine();
        receivingLine_ = RootLine;
    }
    // A node that starts an empty line keeps the move before that line as its Prev, which is null
    // at the game's start.
    if (receivingLine_->First == nullptr) {
        receivingLine_->First = node;
        node->Prev = CurrentNode;
    } else if (CurrentNode != nullptr) {
        node->Prev = CurrentNode;
        CurrentNode->Next = node;
    }
    CurrentNode = node;
}

void TNotation::MakeZug() {
    // The record follows the move: its side to move is the mover's opponent.
    PlayMoveOnBoard(CurrentBoard, CurrentZug, -CurrentZug.SideToMove, &FischerInfo);
}

void TNotation::UnmakeZug(const TZug& zug) {
    TSchachbrett& board = CurrentBoard;
    // The record names the side to move after the move, so the mover is its opponent; base 70
    // shifts the first-rank squares to the black side.
    const std::int32_t mover = -zug.SideToMove;
    const std::int32_t base = mover == White ? 0 : 70;
    // The destination and the rook's landing square are emptied before the rook and king are put
    // back, so a square shared by both ends up holding a piece.
    if (zug.CastlingKind >= 3) {
        const TCastlingSquares squares = CastlingSquaresOf(&FischerInfo);
        const bool kingSide = zug.CastlingKind == 3;
        board[zug.ToSquare] = Empty;
        board[(kingSide ? SqF1 : SqD1) + base] = Empty;
        board[CastlingRookSquare(squares, mover, kingSide)] = mover * Rook;
        board[zug.FromSquare] = mover * King;
        return;
    }
    // After a promotion a pawn returns to the origin; otherwise the piece on the destination moves
    // back.
    board[zug.FromSquare] = zug.PromotionPiece != 0 ? mover * Pawn : board[zug.ToSquare];
    if (zug.EnPassantVictim != 0) {
        // The pawn taken en passant belongs to the side in SideToMove and returns to its own
        // square, not to the destination.
        board[zug.EnPassantVictim] = zug.SideToMove * Pawn;
        board[zug.ToSquare] = Empty;
    } else {
        board[zug.ToSquare] = zug.CapturedPiece;
    }
    // For kinds 1 and 2 the king is already back through the lines above, so only the rook returns
    // from the F or D file to the H or A file.
    if (zug.CastlingKind == 1 || zug.CastlingKind == 2) {
        const bool kingSide = zug.CastlingKind == 1;
        board[(kingSide ? SqF1 : SqD1) + base] = Empty;
        board[(kingSide ? SqH1 : SqA1) + base] = mover * Rook;
    }
}

