/*
 * Generates pseudo-legal destinations for each piece on a 120-cell mailbox board with ten cells
 * per rank, finds the attackers of a square, and judges full legality by replaying a move on a
 * copy of the board. Rays and leaps stay inside the 120 cells and end at the first non-empty cell,
 * so the OffBoard border ends a slide just as a piece does. IsLegalMoveAs gets the piece's
 * generator list through pieceTargets, checks that the destination is offered, then tests the
 * mover's king with IsSquareAttacked on the copy. Chess960 castling travels through the lists as a
 * negated king destination, which keeps it apart from an ordinary king step onto the same square.
 */
#include "rules/movegen.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

#include "rules/castling_squares.h"

namespace {

// Directions as mailbox offsets: the first four are diagonals and the last four orthogonals, an
// order IsSquareAttacked relies on when it picks Bishop or Rook by index.
constexpr std::int32_t kQueenSteps[] = {-9, -11, 9, 11, -1, 10, 1, -10};
constexpr std::int32_t kRookSteps[] = {-1, 10, 1, -10};
constexpr std::int32_t kBishopSteps[] = {-9, -11, 9, 11};
// Knight jumps: one rank and two files (±8, ±12) or two ranks and one file (±19, ±21).
constexpr std::int32_t kKnightSteps[] = {19, 21, 12, -8, -19, -21, -12, 8};

// A piece is an enemy when its sign is opposite to side; OffBoard is excluded by name, so the
// border never counts as a capture whatever its value.
bool isEnemy(std::int32_t piece, std::int32_t side) { return piece != OffBoard && piece * side < 0; }
bool isEmptyOrEnemy(std::int32_t piece, std::int32_t side) { return piece == Empty || isEnemy(piece, side); }

// Walks each ray outward from square, records a cell holding target, and stops at the first
// non-empty cell, so only the nearest piece on a ray counts and a piece behind a blocker is never
// listed.
void sliderAttackers(std::int32_t square, std::int32_t target, std::span<const std::int32_t> steps,
                     const TSchachbrett& board, TSquareList& list) {
    for (const std::int32_t step : steps) {
        for (std::int32_t cell = square + step; cell >= 0 && cell < 120; cell += step) {
            if (board[cell] == target) list.push_back(cell);
            if (board[cell] != Empty) break;
        }
    }
}

void leaperAttackers(std::int32_t square, std::int32_t target, std::span<const std::int32_t> steps,
                     const TSchachbrett& board, TSquareList& list) {
    for (const std::int32_t step : steps) {
        const std::int32_t cell = square + step;
        if (cell >= 0 && cell < 120 && board[cell] == target) list.push_back(cell);
    }
}

// Adds the empty cells and the first enemy piece along each ray; an own piece or the border ends
// the ray without being added.
void sliderMoves(std::int32_t from, std::int32_t side, std::span<const std::int32_t> steps,
                 const TSchachbrett& board, TSquareList& list) {
    for (const std::int32_t step : steps) {
        for (std::int32_t cell = from + step; cell >= 0 && cell < 120; cell += step) {
            if (!isEmptyOrEnemy(board[cell], side)) break;
            list.push_back(cell);
            if (board[cell] != Empty) break;
        }
    }
}

void leaperMoves(std::int32_t from, std::int32_t side, std::span<const std::int32_t> steps,
                 const TSchachbrett& board, TSquareList& list) {
    for (const std::int32_t step : steps) {
        const std::int32_t cell = from + step;
        if (cell >= 0 && cell < 120 && isEmptyOrEnemy(board[cell], side)) list.push_back(cell);
    }
}

bool allEmpty(const TSchachbrett& board, std::initializer_list<std::int32_t> squares) {
    return std::all_of(squares.begin(), squares.end(), [&](std::int32_t s) { return board[s] == Empty; });
}

// IsSquareAttacked takes side's point of view, so each square is tested for attacks by the
// opponent of side.
bool noneAttacked(const TSchachbrett& board, std::int32_t side, std::initializer_list<std::int32_t> squares) {
    return std::none_of(squares.begin(), squares.end(), [&](std::int32_t s) { return IsSquareAttacked(s, side, board); });
}

// Whether side has the right to castle to the king or queen side of the standard start,
// with king and rook at home and the squares between them empty.
bool standardCastlingOpen(std::int32_t side, bool kingSide, const TZug& zug, const TSchachbrett& board) {
    const std::int32_t base = side == White ? 0 : 70;  // rank offset of the side's back rank
    // Without the king on e1/e8, neither castling is possible, whatever the rights say.
    if (board[SqE1 + base] != side * King) return false;
    if (kingSide)
        return (zug.CastlingRights & (side == White ? CastleWhiteKing : CastleBlackKing)) &&
               board[SqH1 + base] == side * Rook && allEmpty(board, {SqF1 + base, SqG1 + base});
    return (zug.CastlingRights & (side == White ? CastleWhiteQueen : CastleBlackQueen)) &&
           board[SqA1 + base] == side * Rook && allEmpty(board, {SqB1 + base, SqC1 + base, SqD1 + base});
}

// The same, and the king's start, path and destination not attacked.
bool standardCastlingAllowed(std::int32_t side, bool kingSide, const TZug& zug, const TSchachbrett& board) {
    // The king's start, the square it crosses and its destination must all be unattacked; on the
    // queen side the b-file square only has to be empty, which standardCastlingOpen already
    // checks.
    const std::int32_t base = side == White ? 0 : 70;
    return standardCastlingOpen(side, kingSide, zug, board) &&
           noneAttacked(board, side, {SqE1 + base, (kingSide ? SqF1 : SqD1) + base, (kingSide ? SqG1 : SqC1) + base});
}

// Standard castling targets are the plain king destinations g1/c1 (g8/c8), so a two-square king
// step stands for castling.
void addStandardCastling(std::int32_t side, const TZug& zug, const TSchachbrett& board, TSquareList& list) {
    const std::int32_t base = side == White ? 0 : 70;
    if (standardCastlingAllowed(side, true, zug, board)) list.push_back(SqG1 + base);
    if (standardCastlingAllowed(side, false, zug, board)) list.push_back(SqC1 + base);
}

// Chess960 castling: every square between the king and its destination and between the
// rook and its destination holds nothing but these two pieces, and the king's start,
// path and destination are not attacked.
bool fischerCastlingFree(std::int32_t king, std::int32_t rook, std::int32_t kingTo, std::int32_t rookTo,
                         std::int32_t side, const TSchachbrett& board) {
    const auto span = [](std::int32_t a, std::int32_t b) { return std::pair{std::min(a, b), std::max(a, b)}; };
    const auto [kingLow, kingHigh] = span(king, kingTo);
    const auto [rookLow, rookHigh] = span(rook, rookTo);
    // The castling king and rook do not block each other, so a rook standing on the king's
    // destination or a king on the rook's destination is allowed.
    const auto onlyCastlers = [&](std::int32_t square) {
        return board[square] == Empty || square == king || square == rook;
    };
    // Both ranges are inclusive: a king on b1 castling queen side with a rook on a1 gives the king
    // range b1..c1 (22..23) and the rook range a1..d1 (21..24); every square of the king range,
    // its start included, must also be unattacked.
    for (std::int32_t square = kingLow; square <= kingHigh; ++square)
        if (!onlyCastlers(square) || IsSquareAttacked(square, side, board)) return false;
    // The rook's path only has to be free of other pieces; attacks on it don't matter.
    for (std::int32_t square = rookLow; square <= rookHigh; ++square)
        if (!onlyCastlers(square)) return false;
    return true;
}

void addFischerCastling(std::int32_t from, std::int32_t side, const TZug& zug, const TSchachbrett& board,
                        const TFischerInfo& info, TSquareList& list) {
    const std::int32_t base = side == White ? 0 : 70;
    const TCastlingSquares squares = CastlingSquaresOf(&info);
    const std::int32_t kingSquare = side == White ? squares.WhiteKing : squares.BlackKing;
    // Castling needs the king on its recorded start square and not in check; otherwise only its
    // ordinary steps remain in the list.
    if (from != kingSquare || IsSquareAttacked(from, side, board)) return;
    // A rook square that is not positive skips that side, by the kingRook > 0 and queenRook > 0
    // tests below.
    const std::int32_t kingRook = CastlingRookSquare(squares, side, true);
    const std::int32_t queenRook = CastlingRookSquare(squares, side, false);
    const std::uint8_t kingRight = side == White ? CastleWhiteKing : CastleBlackKing;
    const std::uint8_t queenRight = side == White ? CastleWhiteQueen : CastleBlackQueen;
    // Destinations are fixed as in standard chess, king to g with rook to f or king to c with rook
    // to d, whatever the start files; the target is negated so callers can tell castling from a
    // king step onto the same square.
    if ((zug.CastlingRights & kingRight) && kingRook > 0 && board[kingRook] == side * Rook &&
        fischerCastlingFree(from, kingRook, SqG1 + base, SqF1 + base, side, board))
        list.push_back(-(SqG1 + base));
    if ((zug.CastlingRights & queenRight) && queenRook > 0 && board[queenRook] == side * Rook &&
        fischerCastlingFree(from, queenRook, SqC1 + base, SqD1 + base, side, board))
        list.push_back(-(SqC1 + base));
}

// Clears the list and adds the eight one-square king steps onto empty or enemy cells; the 0 it
// returns is never used.
int kingSteps(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList& list) {
    list.clear();
    leaperMoves(from, side, kQueenSteps, board, list);
    return 0;
}

}  // namespace

// A null list is reported as -1; otherwise the list is cleared first, so results never mix with an
// earlier call's, and the same holds for each finder and generator below.
int QueenAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    sliderAttackers(square, colour * Queen, kQueenSteps, board, *list);
    return 0;
}

int RookAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    sliderAttackers(square, colour * Rook, kRookSteps, board, *list);
    return 0;
}

int BishopAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    sliderAttackers(square, colour * Bishop, kBishopSteps, board, *list);
    return 0;
}

int KnightAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    leaperAttackers(square, colour * Knight, kKnightSteps, board, *list);
    return 0;
}

int KingAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    leaperAttackers(square, colour * King, kQueenSteps, board, *list);
    return 0;
}

int PawnAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    // An attacking pawn stands one rank behind square in its own direction of travel: a white pawn
    // on e4 (55) is found for d5 (64) at 64 - 9.
    for (const std::int32_t cell : {square - colour * 9, square - colour * 11})
        if (cell >= 0 && cell < 120 && board[cell] == colour * Pawn) list->push_back(cell);
    return 0;
}

// The same answer as asking the attacker finders in turn, without building their lists:
// the reader and the castling test ask this for every move.
bool IsSquareAttacked(std::int32_t square, std::int32_t side, const TSchachbrett& board) {
    // enemy is the attacking colour; a cell's value times enemy is positive exactly for the
    // attacker's pieces, so piece below compares against plain piece kinds.
    const std::int32_t enemy = -side;
    for (int d = 0; d < 8; ++d) {
        const std::int32_t step = kQueenSteps[d];
        std::int32_t cell = square + step;
        while (cell >= 0 && cell < 120 && board[cell] == Empty) cell += step;
        if (cell < 0 || cell >= 120) continue;
        const std::int32_t piece = board[cell] * enemy;
        // Indices 0 to 3 are diagonals, where a bishop or queen attacks, and 4 to 7 orthogonals,
        // where a rook or queen attacks.
        if (piece == Queen || piece == (d < 4 ? Bishop : Rook)) return true;
        // A king attacks only from the adjacent cell, the first step of the ray.
        if (piece == King && cell == square + step) return true;
    }
    for (const std::int32_t step : kKnightSteps) {
        const std::int32_t cell = square + step;
        if (cell >= 0 && cell < 120 && board[cell] == enemy * Knight) return true;
    }
    // Pawns are tested with the same offsets as in PawnAttackers, taken for the attacking colour.
    for (const std::int32_t cell : {square - enemy * 9, square - enemy * 11})
        if (cell >= 0 && cell < 120 && board[cell] == enemy * Pawn) return true;
    return false;
}

int QueenMoves(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    sliderMoves(from, side, kQueenSteps, board, *list);
    return 0;
}

int RookMoves(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    sliderMoves(from, side, kRookSteps, board, *list);
    return 0;
}

int BishopMoves(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    sliderMoves(from, side, kBishopSteps, board, *list);
    return 0;
}

int KnightMoves(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    leaperMoves(from, side, kKnightSteps, board, *list);
    return 0;
}

int PawnMoves(std::int32_t from, const TZug& zug, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    list->clear();
    const std::int32_t a = zug.SideToMove;
    const std::int32_t startRank = a == White ? 3 : 8;  // mailbox row of rank 2 / rank 7
    // With a as +1 for White and -1 for Black, ten cells forward is one rank up for White and one
    // rank down for Black.
    const std::int32_t ahead = from + 10 * a;
    if (ahead >= 0 && ahead < 120 && board[ahead] == Empty) {
        list->push_back(ahead);
        const std::int32_t twoAhead = from + 20 * a;
        // The double step needs both squares empty and the pawn on its start rank; the start-rank
        // test also keeps twoAhead inside the board.
        if (from / 10 == startRank && board[twoAhead] == Empty) list->push_back(twoAhead);
    }
    for (const std::int32_t cell : {from + 9 * a, from + 11 * a}) {
        if (cell < 0 || cell >= 120) continue;
        // A diagonal target is an enemy piece or the en-passant square; EnPassantSquare 0 means
        // none, so cell 0 is never taken for it. Promotion is not marked here: Perft decides it
        // from the destination rank.
        if (isEnemy(board[cell], a) || (cell == zug.EnPassantSquare && cell != 0)) list->push_back(cell);
    }
    return 0;
}

int KingMoves(std::int32_t from, const TZug& zug, const TSchachbrett& board, TSquareList* list) {
    if (!list) return -1;
    const std::int32_t side = zug.SideToMove;
    // kingSteps clears the list before castling targets are appended.
    kingSteps(from, side, board, *list);
    // Castling targets are added only when the king stands on e1/e8 of the side to move.
    if (from == (side == White ? SqE1 : SqE8)) addStandardCastling(side, zug, board, *list);
    return 0;
}

int KingMovesFischer(std::int32_t from, const TZug& zug, const TSchachbrett& board, const TFischerInfo* info,
                     TSquareList* list) {
    if (!list) return -1;
    // Without an active Chess960 setup, this falls back to the standard castling rules of
    // KingMoves.
    if (!IsFischerActive(info)) return KingMoves(from, zug, board, list);
    kingSteps(from, zug.SideToMove, board, *list);
    addFischerCastling(from, zug.SideToMove, zug, board, *info, *list);
    return 0;
}

std::int32_t FindKing(bool white, const TSchachbrett& board) {
    const std::int32_t king = white ? King : -King;
    // Scans a1..h8 over the 64 playing cells: index i maps to (i/8)*10 + i%8 + 21, so index 0 is
    // a1 (21) and index 63 is h8 (98).
    for (int index = 0; index < 64; ++index) {
        const std::int32_t square = (index / 8) * 10 + (index % 8) + 21;
        if (board[square] == king) return square;
    }
    return -1;
}

bool IsFischerActive(const TFischerInfo* info) { return info != nullptr && info->Active; }

namespace {

// The king's own square stays occupied when it "moves" onto it (Chess960 castling with
// the king already on its destination).
bool kingSafeAfter(TSchachbrett copy, std::int32_t side) {
    // A missing king counts as unsafe, so every move of a side without its king is rejected.
    const std::int32_t king = FindKing(side == White, copy);
    return king >= 0 && !IsSquareAttacked(king, side, copy);
}

// Places the moving piece unchanged on ToSquare, so a promotion is tested as a pawn; the king's
// safety is the same, since only the blocking square matters, not the piece kind.
bool ordinaryMoveLegal(const TSchachbrett& board, const TZug& zug, std::int32_t piece) {
    TSchachbrett copy = board;
    copy[zug.FromSquare] = Empty;
    copy[zug.ToSquare] = piece;
    // An en-passant capture also removes the captured pawn one rank behind the destination: a
    // white pawn taking on d6 (74) clears d5 (64).
    if (std::abs(piece) == Pawn && zug.ToSquare == zug.EnPassantSquare)
        copy[zug.ToSquare - 10 * zug.SideToMove] = Empty;
    return kingSafeAfter(copy, zug.SideToMove);
}

// Chess960 castling is judged with the rook on its destination too: the rook may have
// been shielding the king's destination along the back rank.
bool fischerCastlingLegal(const TSchachbrett& board, const TZug& zug, const TFischerInfo& info) {
    const std::int32_t side = zug.SideToMove;
    const bool kingSide = zug.ToSquare == SqG1 || zug.ToSquare == SqG8;
    const std::int32_t rook = CastlingRookSquare(CastlingSquaresOf(&info), side, kingSide);
    const std::int32_t base = side == White ? 0 : 70;
    // Both start squares are cleared before either piece is placed, so a king and rook standing on
    // each other's destination, or already on their own, still end up right; e.g. king f1 and rook
    // g1 castling king side.
    TSchachbrett copy = board;
    copy[zug.FromSquare] = Empty;
    copy[rook] = Empty;
    copy[(kingSide ? SqF1 : SqD1) + base] = side * Rook;
    copy[zug.ToSquare] = side * King;
    return kingSafeAfter(copy, side);
}

}  // namespace

namespace {

// Pseudo-legal targets of the piece on zug.FromSquare, Chess960 castling as markers.
bool pieceTargets(const TSchachbrett& board, const TZug& zug, const TFischerInfo* info, TSquareList& targets) {
    const std::int32_t from = zug.FromSquare;
    // Squares outside the 120 cells are rejected before the board is indexed.
    if (from < 0 || from >= 120 || zug.ToSquare < 0 || zug.ToSquare >= 120) return false;
    const std::int32_t piece = board[from];
    if (piece == Empty || piece == OffBoard) return false;
    // A piece of the side not to move has no targets, so the move is rejected.
    if ((zug.SideToMove == White && piece < 0) || (zug.SideToMove == Black && piece > 0)) return false;
    switch (std::abs(piece)) {
        case Pawn: PawnMoves(from, zug, board, &targets); break;
        case Rook: RookMoves(from, zug.SideToMove, board, &targets); break;
        case Bishop: BishopMoves(from, zug.SideToMove, board, &targets); break;
        case Knight: KnightMoves(from, zug.SideToMove, board, &targets); break;
        case Queen: QueenMoves(from, zug.SideToMove, board, &targets); break;
        // Every other piece value falls to the king branch.
        default: KingMovesFischer(from, zug, board, info, &targets); break;
    }
    return true;
}

}  // namespace

bool IsLegalMoveAs(const TSchachbrett& board, const TZug& zug, const TFischerInfo* info, bool castling) {
    TSquareList targets;
    if (!pieceTargets(board, zug, info, targets)) return false;
    const auto offered = [&](std::int32_t square) {
        return std::find(targets.begin(), targets.end(), square) != targets.end();
    };
    // Standard castling is a two-square king move and needs no separate reading.
    if (IsFischerActive(info) && castling) return offered(-zug.ToSquare) && fischerCastlingLegal(board, zug, *info);
    // An ordinary move must be offered as a plain target and leave the mover's king unattacked.
    return offered(zug.ToSquare) && ordinaryMoveLegal(board, zug, board[zug.FromSquare]);
}

namespace {

// A castling from e1/e8 to g or c: which side it goes to, or nothing for another move.
std::optional<bool> standardCastlingSide(const TZug& zug) {
    // Yields true for the king side, false for the queen side, and nothing when the move is not
    // from e1/e8 to g or c on that rank.
    const std::int32_t base = zug.SideToMove == White ? 0 : 70;
    if (zug.FromSquare != SqE1 + base || (zug.ToSquare != SqG1 + base && zug.ToSquare != SqC1 + base)) return {};
    return zug.ToSquare == SqG1 + base;
}

}  // namespace

bool IsStandardCastlingLegal(const TSchachbrett& board, const TZug& zug) {
    const std::optional<bool> kingSide = standardCastlingSide(zug);
    // Everything, the attack test on the king's three squares included, comes from
    // standardCastlingAllowed for the side it went to.
    return kingSide && standardCastlingAllowed(zug.SideToMove, *kingSide, zug, board);
}

bool IsStandardCastlingOpen(const TSchachbrett& board, const TZug& zug) {
    const std::optional<bool> kingSide = standardCastlingSide(zug);
    // The same test without the attack checks on the king's squares.
    return kingSide && standardCastlingOpen(zug.SideToMove, *kingSide, zug, board);
}

bool IsLegalMove(const TSchachbrett& board, const TZug& zug, const TFischerInfo* info) {
    // Tries the ordinary reading first; in Chess960 the castling reading follows, so the move is
    // legal when either reading is.
    return IsLegalMoveAs(board, zug, info, false) || (IsFischerActive(info) && IsLegalMoveAs(board, zug, info, true));
}
