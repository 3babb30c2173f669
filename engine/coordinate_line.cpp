/*
 * Turns engine coordinate moves into SAN by checking each move's legality, playing it, and writing
 * it from the board as it stood before the move, plus a check or mate sign. ReadCoordinateMove
 * parses the text, and ReadEngineMove reinterprets king moves as Chess960 castling.
 * PlayCoordinateMove validates, applies and formats one move. SanLineFromNumberOne chains these
 * over a list on its own copies of the board and move state, so the given position is left
 * unchanged.
 */
#include "engine/coordinate_line.h"

#include <cctype>
#include <cstdlib>

#include "rules/apply_move.h"
#include "rules/movegen.h"
#include "rules/perft.h"
#include "rules/squares.h"

namespace {

// Indexed by unsigned piece kind, with rook at 2 up to queen at 5 as in ReadCoordinateMove; the
// first two entries are blanks that are never written.
constexpr char kLetters[] = {' ', ' ', 'R', 'B', 'N', 'Q', 'K'};

bool isLegal(const TSchachbrett& board, const TZug& zug, std::int32_t from, std::int32_t to,
             const TFischerInfo* info = nullptr, bool castling = false) {
    // Only the squares change; every other field of the move state stays the caller's.
    TZug move = zug;
    move.FromSquare = from;
    move.ToSquare = to;
    return IsLegalMoveAs(board, move, info, castling);
}

// The king's square after castling towards the rook on rookSquare.
std::int32_t castledKingSquare(std::int32_t king, std::int32_t rookSquare) {
    // A king on rank 0 lands on SqG1 or SqC1; on any other rank, 70 is added to that square.
    const std::int32_t base = RankOf(king) == 0 ? 0 : 70;
    // A rook on a higher file than the king means the g file, and any other rook the c file.
    return (FileOf(rookSquare) > FileOf(king) ? SqG1 : SqC1) + base;
}

// File, rank or both of the origin when another piece of the same kind may go there too.
std::string disambiguation(const TSchachbrett& board, const TZug& zug, std::int32_t from, std::int32_t to) {
    bool sameFile = false, sameRank = false, other = false;
    for (std::uint8_t index = 0; index < 64; ++index) {
        const std::int32_t square = Index64ToSquare(index);
        // Other pieces with the same signed value (same kind and colour) that can legally reach
        // the target.
        if (square == from || board[square] != board[from] || !isLegal(board, zug, square, to)) continue;
        other = true;
        sameFile = sameFile || FileOf(square) == FileOf(from);
        sameRank = sameRank || RankOf(square) == RankOf(from);
    }
    std::string text;
    // The file letter is written when a rival exists and either none shares the origin's file or
    // one shares its rank. For knights on b1 and f1 both reaching d2 this gives "Nbd2".
    if (other && (!sameFile || sameRank)) text += static_cast<char>('a' + FileOf(from));
    // The rank digit is written when a rival shares the file. For rooks on a1 and a5 both reaching
    // a3 this gives "R1a3", and when rivals share both file and rank it gives file and rank.
    if (sameFile) text += static_cast<char>('1' + RankOf(from));
    return text;
}

std::string sanBeforeCheck(const TSchachbrett& board, const TZug& played, const TZug& before) {
    // Kinds 1 and 3 write O-O, and any other nonzero kind writes O-O-O.
    if (played.CastlingKind != 0) return played.CastlingKind == 1 || played.CastlingKind == 3 ? "O-O" : "O-O-O";
    const std::int32_t kind = std::abs(board[played.FromSquare]);
    // An en passant target square is empty, so the victim flag is what marks the capture.
    const bool capture = board[played.ToSquare] != Empty || played.EnPassantVictim != 0;
    std::string text;
    if (kind == Pawn) {
        if (capture) text += static_cast<char>('a' + FileOf(played.FromSquare));
    } else {
        text += kLetters[kind];
        // The pre-move state is passed, so rivals are tested for legality in the old position.
        text += disambiguation(board, before, played.FromSquare, played.ToSquare);
    }
    if (capture) text += 'x';
    text += SquareName(played.ToSquare);
    if (played.PromotionPiece != 0) {
        text += '=';
        text += kLetters[std::abs(played.PromotionPiece)];
    }
    return text;
}

}  // namespace

std::optional<TCoordinateMove> ReadCoordinateMove(std::string_view text) {
    if (text.size() != 4 && text.size() != 5) return std::nullopt;
    TCoordinateMove move;
    move.From = SquareFromName(text.substr(0, 2));
    move.To = SquareFromName(text.substr(2, 2));
    // A square value of 0 marks a name that is no square.
    if (move.From == 0 || move.To == 0) return std::nullopt;
    if (text.size() == 5) {
        const std::string_view pieces = "rbnq";
        // The promotion letter is case-insensitive; "k" and any other letter are rejected.
        const std::size_t kind = pieces.find(static_cast<char>(std::tolower(static_cast<unsigned char>(text[4]))));
        if (kind == std::string_view::npos) return std::nullopt;
        move.Promotion = static_cast<std::int32_t>(kind) + Rook;  // rook 2, bishop 3, knight 4, queen 5
    }
    return move;
}

std::optional<TCoordinateMove> ReadEngineMove(std::string_view text, const TSchachbrett& board, const TZug& zug,
                                              const TFischerInfo* info) {
    std::optional<TCoordinateMove> move = ReadCoordinateMove(text);
    // Returned unchanged when unreadable, when no Chess960 record is active, or when From does not
    // hold the mover's king.
    if (!move || !IsFischerActive(info) || board[move->From] != zug.SideToMove * King) return move;
    if (board[move->To] == zug.SideToMove * Rook) {
        // The king taking its own rook, as in "e1h1" with the king on e1, becomes castling with To
        // on g1.
        move->To = castledKingSquare(move->From, move->To);
        move->Castling = true;
    } else if (!isLegal(board, zug, move->From, move->To, info) && isLegal(board, zug, move->From, move->To, info, true)) {
        move->Castling = true;
    }
    return move;
}

bool IsSameMove(const TZug& played, const TCoordinateMove& move) {
    // A record with a promotion matches a move without a promotion letter only when the promotion
    // is a queen, so "e7e8" matches e8=Q. A move with a letter never matches a record without one.
    return played.FromSquare == move.From && played.ToSquare == move.To && (played.CastlingKind >= 3) == move.Castling &&
           std::abs(played.PromotionPiece) == (played.PromotionPiece != 0 && move.Promotion == 0 ? Queen : move.Promotion);
}

std::optional<std::string> PlayCoordinateMove(TSchachbrett& board, TZug& zug, const TCoordinateMove& move,
                                              const TFischerInfo* info) {
    if (!isLegal(board, zug, move.From, move.To, info, move.Castling)) return std::nullopt;
    const TZug before = zug;
    // Both copies are taken before ApplyMove changes board and zug, since the SAN text needs the
    // position as it was before the move.
    const TSchachbrett boardBefore = board;
    ApplyMove(board, zug, move.From, move.To, move.Promotion, info,
              move.Castling ? MoveReading::Castling : MoveReading::Ordinary);
    // After ApplyMove, zug supplies the played move's squares, castling kind and promotion.
    std::string text = sanBeforeCheck(boardBefore, zug, before);
    const std::int32_t king = FindKing(zug.SideToMove == White, board);
    if (king > 0 && IsSquareAttacked(king, zug.SideToMove, board))
        text += Perft(board, zug, nullptr, 1) == 0 ? '#' : '+';
    return text;
}

std::string SanLineFromNumberOne(const TEnginePosition& position, const std::vector<std::string>& moves,
                                 std::size_t* played) {
    TSchachbrett board = position.Board;
    TZug zug = position.Zug;
    std::string line;
    int number = 1;
    if (played) *played = 0;
    for (const std::string& text : moves) {
        const std::optional<TCoordinateMove> move = ReadEngineMove(text, board, zug, &position.Fischer);
        // Taken before playing, since playing the move switches SideToMove.
        const std::int32_t mover = zug.SideToMove;
        const std::optional<std::string> san = move ? PlayCoordinateMove(board, zug, *move, &position.Fischer) : std::nullopt;
        if (!san) break;
        if (!line.empty()) line += ' ';
        // Black moves get no number unless one begins the line. With Black to move, "e7e5 g1f3"
        // becomes "1. ... e5 2. Nf3".
        if (mover == White)
            line += std::to_string(number) + ". ";
        else if (line.empty())
            line += std::to_string(number) + ". ... ";
        line += *san;
        if (played) ++*played;
        // The number advances after each Black move, so the next White move takes the following
        // number.
        if (mover == Black) ++number;
    }
    return line;
}
