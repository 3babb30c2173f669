/*
 * Fills a TSearchBoard from a rules position and its record. It copies the board and resets all
 * per-ply data, then derives material, non-pawn material and king squares and sets the moved marks
 * that gate castling. LoadPosition must run before any generation, because it also restores ply 0,
 * stack start 0 and a cleared overflow.
 */
#include "search/search_board.h"

#include <cstdlib>

namespace search {

namespace {

bool onBoard(std::int32_t cell) { return cell != OffBoard; }

void countMaterial(TSearchBoard& sb) {
    std::int32_t balance = 0;
    std::int32_t nonPawn = 0;
    sb.KingSquare = {0, 0};
    for (int square = SqA1; square <= SqH8; ++square) {
        const std::int32_t piece = sb.Board[square];
        if (!onBoard(piece) || piece == Empty) continue;
        const std::int32_t kind = std::abs(piece);
        if (kind > King) continue;
        const std::int32_t colour = piece > 0 ? White : Black;
        balance += colour * PieceValue[kind];
        if (kind != Pawn) nonPawn += PieceValue[kind];
        // Only the first king found per colour in scan order is kept; a side without a king stays
        // at 0.
        if (kind == King && sb.KingSquare[SideIndex(colour)] == 0) sb.KingSquare[SideIndex(colour)] = square;
    }
    // Example: a White queen against a Black rook with Black to move gives balance 900 - 500 = 400
    // and Material[0] = -400.
    sb.Material[0] = sb.Side * balance;
    sb.NonPawn[0] = nonPawn;
}

void markMoved(TSearchBoard& sb, const TZug& zug) {
    // Every square starts marked, and only the king squares and the rooks of granted rights are
    // cleared. The king square is cleared even without rights, but castling still needs an
    // unmarked rook.
    sb.Moved.fill(1);
    const bool fischer = FischerActive(sb);
    const TFischerInfo* info = sb.Fischer;
    sb.Moved[fischer ? info->WhiteKingSquare : SqE1] = 0;
    sb.Moved[fischer ? info->BlackKingSquare : SqE8] = 0;
    const struct { std::uint8_t right; std::int32_t standard; std::int32_t chess960; } rooks[] = {
        {CastleWhiteKing, SqH1, fischer ? info->WhiteRookKingSide : 0},
        {CastleWhiteQueen, SqA1, fischer ? info->WhiteRookQueenSide : 0},
        {CastleBlackKing, SqH8, fischer ? info->BlackRookKingSide : 0},
        {CastleBlackQueen, SqA8, fischer ? info->BlackRookQueenSide : 0},
    };
    for (const auto& rook : rooks) {
        const std::int32_t square = fischer ? rook.chess960 : rook.standard;
        if ((zug.CastlingRights & rook.right) && square >= 0 && square < 120) sb.Moved[square] = 0;
    }
    const std::uint8_t white = CastleWhiteKing | CastleWhiteQueen;
    const std::uint8_t black = CastleBlackKing | CastleBlackQueen;
    // A side counts as castled as soon as either of its two rights is missing, which turns off the
    // uncastled-king penalty for it.
    sb.Castled[0] = (zug.CastlingRights & white) != white;
    sb.Castled[1] = (zug.CastlingRights & black) != black;
}

}  // namespace

bool FischerActive(const TSearchBoard& sb) { return sb.Fischer != nullptr && sb.Fischer->Active; }

void LoadPosition(TSearchBoard& sb, const TSchachbrett& board, const TZug& zug, const TFischerInfo* fischer) {
    sb.Board = board;
    // Any side value other than Black means White.
    sb.Side = zug.SideToMove == Black ? Black : White;
    sb.Ply = 0;
    sb.Fischer = fischer;
    sb.Overflow = false;
    sb.Material.fill(0);
    sb.NonPawn.fill(0);
    sb.EnPassant.fill(0);
    sb.LastTo.fill(0);
    sb.Mobility.fill(0);
    sb.StackStart.fill(0);
    countMaterial(sb);
    // The Fischer pointer is stored before this call because markMoved reads it through
    // FischerActive.
    markMoved(sb, zug);
    sb.EnPassant[0] = zug.EnPassantSquare;
}

}  // namespace search
