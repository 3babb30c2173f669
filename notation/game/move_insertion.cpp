// A move played on the board goes into the game: appended at the end of a line, or,
// where the line goes on, as a new variation, over the rest of the line, or in place of
// the next move with the later moves kept when they stay legal.
#include <cstdlib>
#include <map>

#include "notation/game/notation.h"
#include "rules/apply_move.h"
#include "notation/position/candidates.h"
#include "rules/movegen.h"
#include "rules/squares.h"

namespace {

constexpr std::int32_t RecomputedMarks = ShowFromFile | ShowFromRank | CheckMark | MateMark;

// The move as it is played from the position before it: capture, en-passant victim,
// castling and the status after it follow from the board, not from the old record.
TZug Replayed(TSchachbrett& board, const TZug& before, const TZug& old, std::int32_t from, const TFischerInfo* info) {
    TZug move = before;
    const MoveReading reading = old.CastlingKind != 0 ? MoveReading::Castling : MoveReading::Ordinary;
    ApplyMove(board, move, from, old.ToSquare, old.PromotionPiece, info, reading);
    move.NodeMarks = old.NodeMarks & ~RecomputedMarks;
    move.MoveNag = old.MoveNag;
    move.PositionNag = old.PositionNag;
    move.ExtraNag = old.ExtraNag;
    return move;
}

bool SameStatus(const TZug& a, const TZug& b) {
    return a.CastlingRights == b.CastlingRights && a.EnPassantSquare == b.EnPassantSquare &&
           a.SideToMove == b.SideToMove;
}

bool SameSquares(const TSchachbrett& a, const TSchachbrett& b) {
    for (std::int32_t rank = 0; rank < 8; ++rank)
        for (std::int32_t file = 0; file < 8; ++file)
            if (a[21 + file + 10 * rank] != b[21 + file + 10 * rank]) return false;
    return true;
}

}  // namespace

// What a replacement replay found: the new record of every later move, or that one of
// them is no longer legal.
struct TNotation::TReplay {
    const TZug& played;  // the new move
    std::map<PBaum, TZug> moves;
    bool legal = true;
};

std::vector<std::string> TNotation::ContinuationRows(PBaum candidate) {
    const std::string prefix = std::to_string(candidate->MoveNumber) + (candidate->Zug.SideToMove == Black ? "." : "...");
    std::vector<std::string> rows{"A) " + prefix + MoveToSan(candidate->Zug)};
    for (PMoveLine line = candidate->Variations; line != nullptr; line = line->NextLine) {
        if (line->First == nullptr) continue;
        const char letter = static_cast<char>('A' + rows.size() % 26);
        rows.push_back(std::string(1, letter) + ") " + prefix + MoveToSan(line->First->Zug));
    }
    return rows;
}

bool TNotation::AddMove(const TZug& zug) {
    TZug played = zug;
    played.NodeMarks = played.MoveNag = 0;
    played.PositionNag = played.ExtraNag = 0;
    if (RootLine == nullptr) RootLine = pool_.NewLine();
    const bool fromStart = CurrentNode == nullptr;
    PBaum working = fromStart ? RootLine->First : CurrentNode;
    PBaum inserted = nullptr;
    if (working == nullptr) {
        inserted = NewNode(played);
        RootLine->First = inserted;
    } else if (!fromStart && working->Next == nullptr) {
        inserted = NewNode(played);
        inserted->Prev = working;
        working->Next = inserted;
    } else {
        PBaum next = fromStart ? working : working->Next;
        const TInsertChoice choice = OnInsertChoice ? OnInsertChoice(ContinuationRows(next)) : TInsertChoice::Cancel;
        inserted = InsertBeside(next, played, fromStart, choice);
        if (inserted == nullptr) {
            if (OnMoveChange) OnMoveChange(*this, CurrentZug, CurrentBoard, false);
            return false;
        }
    }
    CurrentNode = inserted;
    MarkInsertedMove(*inserted);
    Relayout();
    SetModified(true);
    CheckRepetitionAndFiftyMoves(*inserted);
    return true;
}

// The new move beside next, the move that follows the cursor; null when cancelled or
// when a replacement was refused.
PBaum TNotation::InsertBeside(PBaum next, const TZug& played, bool fromStart, TInsertChoice choice) {
    switch (choice) {
    case TInsertChoice::NewVariation: {
        PMoveLine line = ::AddVariationLine(pool_, *next);
        PBaum node = NewNode(played);
        line->First = node;
        node->Prev = next;
        return node;
    }
    case TInsertChoice::Overwrite: {
        PBaum before = next->Prev;
        if (fromStart) RootLine->First = nullptr;
        else before->Next = nullptr;
        ReleaseChain(next);
        PBaum node = NewNode(played);
        if (fromStart) {
            RootLine->First = node;
        } else {
            node->Prev = before;
            before->Next = node;
        }
        return node;
    }
    case TInsertChoice::Replace: return ReplaceMove(next, played);
    case TInsertChoice::Cancel: break;
    }
    return nullptr;
}

PBaum TNotation::ReplaceMove(PBaum replaced, const TZug& played) {
    const TSchachbrett savedBoard = CurrentBoard;
    const TZug savedZug = CurrentZug;
    TReplay replay{played, {}, true};
    // The new move itself, then every later move of its line and of the lines below it.
    TSchachbrett board = CurrentBoard;
    const TZug afterNew = Replayed(board, CurrentZug, played, played.FromSquare, &FischerInfo);
    ReplayLine(replaced->Next, afterNew, board, replay, true);
    for (PMoveLine line = replaced->Variations; line != nullptr; line = line->NextLine)
        ReplayLine(line->First, CurrentZug, CurrentBoard, replay, true);
    CurrentBoard = savedBoard;
    CurrentZug = savedZug;
    if (!replay.legal) {
        Relayout();
        return nullptr;
    }
    replaced->Zug = played;
    for (auto& [node, move] : replay.moves) node->Zug = move;
    return replaced;
}

// Replays a line from first on board (the position before it, status before), checking
// each move and recomputing its record; lines hanging on a move start from the same
// position as that move.
void TNotation::ReplayLine(PBaum first, TZug before, TSchachbrett board, TReplay& replay, bool mayTakeOver) {
    for (PBaum node = first; node != nullptr && replay.legal; node = node->Next) {
        for (PMoveLine line = node->Variations; line != nullptr; line = line->NextLine)
            ReplayLine(line->First, before, board, replay, true);
        std::int32_t from = node->Zug.FromSquare;
        // The piece the new move displaced: the first later move from an emptied square
        // is that piece's, starting where the new move put it.
        if (mayTakeOver && board[from] == Empty) {
            from = replay.played.ToSquare;
            mayTakeOver = false;
        }
        TZug test = before;
        test.FromSquare = from;
        test.ToSquare = node->Zug.ToSquare;
        const bool castling = node->Zug.CastlingKind != 0;
        if (board[from] == Empty || (board[from] > 0 ? White : Black) != before.SideToMove ||
            !IsLegalMoveAs(board, test, &FischerInfo, castling)) {
            replay.legal = false;
            return;
        }
        const TSchachbrett positionBefore = board;
        TZug move = Replayed(board, before, node->Zug, from, &FischerInfo);
        MarkMoveOn(positionBefore, board, move, node->Zug.NodeMarks & MateMark);
        replay.moves[node] = move;
        before = move;
    }
}

// Disambiguation and check marks of a move, from the positions before and after it.
void TNotation::MarkMoveOn(const TSchachbrett& before, const TSchachbrett& after, TZug& move, bool wasMate) {
    const std::int32_t piece = before[move.FromSquare];
    FindReachingPieces(std::abs(piece), move.ToSquare, piece > 0 ? White : Black, before, candidates_);
    if (candidates_.size() > 1) {
        for (const std::int32_t square : candidates_) {
            if (square == move.FromSquare) continue;
            if (RankOf(square) == RankOf(move.FromSquare)) move.NodeMarks |= ShowFromFile;
            if (FileOf(square) == FileOf(move.FromSquare)) move.NodeMarks |= ShowFromRank;
        }
        if (!(move.NodeMarks & ShowFromRank)) move.NodeMarks |= ShowFromFile;
    }
    const std::int32_t king = FindKing(move.SideToMove == White, after);
    if (king > 0 && IsSquareAttacked(king, move.SideToMove, after))
        move.NodeMarks |= wasMate ? MateMark : CheckMark;
}

void TNotation::CheckRepetitionAndFiftyMoves(const TBaum& inserted) {
    TSchachbrett board = CurrentBoard;
    const TZug target = inserted.Zug;
    const std::int32_t targetPiece = CurrentBoard[target.ToSquare];
    std::int32_t count = 0, occurrences = 1;
    bool first = true, irreversible = false;
    const TBaum* node = &inserted;
    while (node != nullptr && count < 100 && occurrences < 3) {
        const TZug& move = node->Zug;
        if (move.CastlingKind != 0 || move.EnPassantVictim != 0 || move.CapturedPiece != 0 || move.PromotionPiece != 0 ||
            std::abs(board[move.ToSquare]) == Pawn) {
            irreversible = true;
            break;
        }
        if (!first && board[target.ToSquare] == targetPiece && SameSquares(board, CurrentBoard) &&
            SameStatus(move, target))
            ++occurrences;
        first = false;
        board[move.FromSquare] = board[move.ToSquare];
        board[move.ToSquare] = Empty;
        node = Parent(node);
        ++count;
    }
    if (node == nullptr && !irreversible && count < 100 && occurrences < 3 &&
        SameSquares(CurrentBoard, StartPosition) && SameStatus(StartZug, target))
        ++occurrences;
    if (occurrences >= 3 && On3Repetition) On3Repetition(*this);
    if (count == 100 && On50MovesRule) On50MovesRule(*this);
}
