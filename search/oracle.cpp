// The board's three questions: legality of a dropped move, mate after a move, and the
// square that goes with a pressed square. Each works on a copy of the position.
#include "search/make_move.h"
#include "search/minimax.h"
#include "search/move_generator.h"

namespace search {

bool TMiniMax::IsLegal(const TSchachbrett& board, const TZug& zug) {
    TSearchBoard& sb = *legality_;
    LoadPosition(sb, board, zug, FischerInfo);
    const bool chess960 = FischerActive(sb) && zug.CastlingKind != 0;
    GenerateMoves(sb, true);
    for (int i = sb.StackStart[0]; i < sb.StackStart[1]; ++i) {
        const TMoveEntry& move = sb.Stack[i];
        if (move.From != zug.FromSquare || move.To != zug.ToSquare || (move.Castling >= 3) != chess960) continue;
        // A promotion is judged by its queen entry, the first of the four.
        if (LeavesKingSafe(sb, move)) return true;
        status_ = StatusOwnKingInCheck;
        return false;
    }
    return false;
}

bool TMiniMax::IsMate(const TSchachbrett& board, const TZug& zug) {
    if (!begin()) return false;
    quiet_ = true;
    bool mated = false;
    try {
        load(board, zug);
        depth_ = 1;
        runDriver(1);
        mated = status_ == StatusMated;
    } catch (...) {
        mated = false;
    }
    end();
    return mated;
}

std::uint8_t TMiniMax::SuggestMove(const TSchachbrett& board, const TZug& zug, std::uint8_t square) {
    if (!begin()) return 0;
    quiet_ = true;
    load(board, zug);
    runDriver(depth_);
    TSearchBoard& sb = *sb_;
    const bool ownPiece = square < board.size() && board[square] != OffBoard && board[square] * sb.Side > 0;
    std::uint8_t proposal = 0;
    for (int i = sb.StackStart[0]; i < sb.StackStart[1] && proposal == 0; ++i) {
        const TMoveEntry& move = sb.Stack[i];
        const bool matches = ownPiece ? move.From == square : move.To == square;
        if (matches && LeavesKingSafe(sb, move)) proposal = static_cast<std::uint8_t>(ownPiece ? move.To : move.From);
    }
    end();
    return proposal;
}

}  // namespace search
