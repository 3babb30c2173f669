// Move tokens of PGN movetext to move records, resolved on CurrentBoard.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "notation/game/notation.h"
#include "notation/position/candidates.h"
#include "notation/position/castling.h"
#include "notation/position/king_safety.h"
#include "rules/movegen.h"
#include "rules/squares.h"

namespace {

constexpr std::int32_t kInvalidPiece = -100;

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isFile(char c) { return c >= 'a' && c <= 'h'; }
bool isRank(char c) { return c >= '1' && c <= '8'; }

std::int32_t PieceValue(char c) {
    switch (c) {
        case 'B': case 'L': return Bishop;
        case 'D': case 'Q': return Queen;
        case 'K': return King;
        case 'N': case 'S': return Knight;
        case 'R': case 'T': return Rook;
        case 'P': return Pawn;
        default: return isFile(c) ? Pawn : kInvalidPiece;
    }
}

// The English SAN piece letters, looked up: the letter changes from move to move and a
// switch over it defeats the branch predictor.
constexpr std::array<std::int8_t, 256> kSanPieces = [] {
    std::array<std::int8_t, 256> pieces{};
    pieces['N'] = Knight;
    pieces['B'] = Bishop;
    pieces['R'] = Rook;
    pieces['Q'] = Queen;
    pieces['K'] = King;
    return pieces;
}();

std::int32_t squareAt(std::string_view q, std::size_t i) { return MakeSquare(q[i] - 'a', q[i + 1] - '1'); }

// The square part starts with a whole origin square.
bool hasOriginSquare(std::string_view q) { return q.size() >= 4 && isFile(q[0]) && isRank(q[1]); }

// "e7e8q": a coordinate move with the promotion letter in lower case.
bool isCoordinatePromotion(std::string_view t) {
    return t.size() == 5 && isFile(t[0]) && isRank(t[1]) && isFile(t[2]) && isRank(t[3]) &&
           (t[4] == 'q' || t[4] == 'r' || t[4] == 'b' || t[4] == 'n');
}

// The square part of a normalised token: origin hints and destination, lower-cased,
// written into q (reused from move to move).
std::string_view squarePart(std::string_view t, std::string& q) {
    q.resize(t.size());
    std::size_t size = 0;
    for (std::size_t i = isUpper(t[0]) ? 1 : 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == 'x' || c == ':') continue;
        q[size++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        const bool endsSquare = c >= '1' && c <= '9' && (i == 0 || !isUpper(t[i - 1])) &&
                                (i + 1 >= t.size() || !isLower(t[i + 1]));
        if (endsSquare) break;
    }
    return std::string_view(q).substr(0, size);
}

bool onlySquareCharacters(std::string_view q) {
    for (const char c : q)
        if (!isFile(c) && !isRank(c)) return false;
    return true;
}

}  // namespace

std::string NormaliseMoveToken(std::string s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != 'x' && s[i] != '-') continue;
        bool removed = false;
        if (i > 1 && isRank(s[i - 1]) && isFile(s[i - 2]) && (i == 2 || !isUpper(s[i - 3]))) {
            s.erase(i - 1, 1);
            --i;
            removed = true;
        }
        if (s[i] == '-' && (i == 0 || (s[i - 1] != 'O' && s[i - 1] != 'o' && s[i - 1] != '0'))) {
            if (removed) {
                s.erase(i - 1, 1);
                --i;
            }
            s.erase(i, 1);
        }
    }
    return s;
}

bool TNotation::readCastling(std::string_view token) {
    // O-O or O-O-O, written with letters O or o or with zeros, with or without dashes.
    int circles = 0;
    for (const char c : token) {
        if (c == 'O' || c == 'o' || c == '0') ++circles;
        else if (c != '-') return false;
    }
    if (circles != 2 && circles != 3) return false;
    const std::int32_t side = CurrentZug.SideToMove;
    const TCastlingSquares squares = CastlingSquaresOf(&FischerInfo);
    const bool kingSide = circles == 2;
    const std::int32_t base = side == White ? 0 : 70;
    const std::int32_t king = side == White ? squares.WhiteKing : squares.BlackKing;
    const std::int32_t rook = CastlingRookSquare(squares, side, kingSide);
    // A castling without its king and rook at home would wreck the board.
    if (CurrentBoard[king] != side * King || CurrentBoard[rook] != side * Rook) return false;
    CurrentZug.FromSquare = king;
    CurrentZug.ToSquare = (kingSide ? SqG1 : SqC1) + base;
    CurrentZug.CastlingKind = (kingSide ? 1 : 2) + (FischerInfo.Active ? 2 : 0);
    CurrentZug.CapturedPiece = 0;
    return true;
}

bool TNotation::readPawnMove(std::string_view q, std::int32_t side) {
    TZug& zug = CurrentZug;
    const std::int32_t to = zug.ToSquare;
    if (q.size() == 4) {
        // Origin square written out (e2e4, e5d6): taken as given.
        if (!hasOriginSquare(q)) return false;
        zug.FromSquare = squareAt(q, 0);
    } else if (q.size() == 3) {
        if (!isFile(q[0])) return false;
        zug.FromSquare = MakeSquare(q[0] - 'a', RankOf(to) - side);
    } else if (q.size() == 2) {
        zug.FromSquare = CurrentBoard[to - 10 * side] != Empty ? to - 10 * side : to - 20 * side;
    } else {
        return false;
    }
    const std::int32_t from = zug.FromSquare;
    if (CurrentBoard[from] != side * Pawn) return false;
    if (FileOf(from) == FileOf(to)) {
        if (CurrentBoard[to] != Empty) return false;
        if (to - from == 20 * side) {
            if (RankOf(from) != (side == White ? 1 : 6) || CurrentBoard[from + 10 * side] != Empty) return false;
            zug.EnPassantSquare = from + 10 * side;
        } else if (to - from != 10 * side) {
            return false;
        }
        return true;
    }
    if (std::abs(FileOf(from) - FileOf(to)) != 1 || to - from != 10 * side + (FileOf(to) - FileOf(from))) return false;
    if (CurrentBoard[to] * side < 0) return true;
    if (to != enPassantTarget_ || CurrentBoard[to] != Empty || CurrentBoard[to - 10 * side] != -side * Pawn)
        return false;
    zug.EnPassantVictim = to - 10 * side;
    zug.CapturedPiece = -side;
    return true;
}

// The square of side's king when the piece lists cannot tell, remembered from the last look.
std::int32_t TNotation::kingSquareOnBoard(std::int32_t side) {
    std::int32_t& known = kingSquares_[side == White ? 0 : 1];
    if (known <= 0 || CurrentBoard[known] != side * King) known = FindKing(side == White, CurrentBoard);
    return known;
}

void TNotation::playReadMove() {
    const TZug& zug = CurrentZug;
    if (zug.CastlingKind != 0 || !pieces_.Valid()) {
        playReadMoveByBoard();
        return;
    }
    // Nearly every move: one piece leaves its square, perhaps taking another.
    const std::int32_t from = zug.FromSquare, to = zug.ToSquare, victim = zug.EnPassantVictim;
    const std::int32_t piece = CurrentBoard[from];
    if (victim != 0) {
        pieces_.Replace(victim, CurrentBoard[victim], Empty);
        CurrentBoard[victim] = Empty;
    }
    pieces_.Replace(to, CurrentBoard[to], Empty);
    pieces_.Move(piece, from, to);
    CurrentBoard[from] = Empty;
    CurrentBoard[to] = piece;
    if (zug.PromotionPiece != 0) {
        pieces_.Replace(to, piece, zug.PromotionPiece);
        CurrentBoard[to] = zug.PromotionPiece;
    }
}

// Castling, or any move while the lists are off: the board's own move, then the lists
// follow the squares it may have changed.
void TNotation::playReadMoveByBoard() {
    const TZug& zug = CurrentZug;
    if (zug.CastlingKind != 0) {
        // Castling moves king and rook along the king's rank only.
        const std::int32_t rankStart = zug.FromSquare / 10 * 10 + 1;
        std::array<std::int32_t, 8> rank;
        for (std::int32_t i = 0; i < 8; ++i) rank[std::size_t(i)] = CurrentBoard[rankStart + i];
        MakeZug();
        if (!pieces_.Valid()) return;
        for (std::int32_t i = 0; i < 8; ++i) pieces_.Replace(rankStart + i, rank[std::size_t(i)], CurrentBoard[rankStart + i]);
        return;
    }
    MakeZug();
}

// Whether the side to move stands in check; the reader keeps this up to date move by move.
bool TNotation::moverInCheck() {
    if (checkState_ < 0) {
        const std::int32_t side = CurrentZug.SideToMove;
        const std::int32_t king = kingSquare(side);
        checkState_ = king >= 0 && IsSquareAttacked(king, side, CurrentBoard) ? 1 : 0;
    }
    return checkState_ == 1;
}

// IsStandardCastlingLegal with the attacks on the king's squares asked of the piece lists.
bool TNotation::standardCastlingLegal() {
    const TZug& zug = CurrentZug;
    if (!pieces_.Valid()) return IsStandardCastlingLegal(CurrentBoard, zug);
    if (!IsStandardCastlingOpen(CurrentBoard, zug) || moverInCheck()) return false;
    const std::int32_t side = zug.SideToMove;
    const std::int32_t passed = (zug.FromSquare + zug.ToSquare) / 2;
    return !IsSquareAttackedFromLists(pieces_, passed, side) && !IsSquareAttackedFromLists(pieces_, zug.ToSquare, side);
}

// Of several pieces that reach the square, the one that may move without exposing its king.
bool TNotation::pickUnpinned(const TSquareList& candidates, std::int32_t side) {
    for (const std::int32_t square : candidates) {
        CurrentZug.FromSquare = square;
        if (!LeavesKingAttacked(CurrentBoard, CurrentZug, side, kingSquare(side), moverInCheck(), &pieces_)) return true;
    }
    return false;
}

bool TNotation::readPieceMove(std::int32_t piece, std::string_view q, std::int32_t side) {
    TZug& zug = CurrentZug;
    const std::int32_t kind = std::abs(piece);
    if (kind == King && q.size() == 4 && hasOriginSquare(q)) {
        // A castling written as the king's move: two files along the home rank, or onto
        // its own rook in a Chess960 game.
        const std::int32_t from = squareAt(q, 0);
        const std::int32_t to = zug.ToSquare;
        const TCastlingSquares squares = CastlingSquaresOf(&FischerInfo);
        if (from == (side == White ? squares.WhiteKing : squares.BlackKing)) {
            if (FischerInfo.Active && CurrentBoard[to] == side * Rook)
                return readCastling(to == CastlingRookSquare(squares, side, true) ? "O-O" : "O-O-O");
            if (!FischerInfo.Active && std::abs(to - from) == 2) return readCastling(to > from ? "O-O" : "O-O-O");
        }
    }
    if (CurrentBoard[zug.ToSquare] * side > 0) return false;
    if (pieces_.Valid()) FindReachingPieces(pieces_, kind, zug.ToSquare, side, candidates_);
    else FindReachingPieces(kind, zug.ToSquare, side, CurrentBoard, candidates_);
    if (candidates_.empty()) return false;
    if (q.size() >= 4) {
        if (!hasOriginSquare(q)) return false;
        const std::int32_t from = squareAt(q, 0);
        if (std::find(candidates_.begin(), candidates_.end(), from) == candidates_.end()) return false;
        zug.FromSquare = from;
        if (candidates_.size() > 1) zug.NodeMarks |= ShowFromFile | ShowFromRank;
        return true;
    }
    if (candidates_.size() == 1) {
        zug.FromSquare = candidates_.front();
        return true;
    }
    if (q.size() < 3) return pickUnpinned(candidates_, side);
    bool found = false;
    for (const std::int32_t square : candidates_) {
        if (isRank(q[0]) && q[0] - '1' == RankOf(square)) {
            zug.FromSquare = square;
            zug.NodeMarks = (zug.NodeMarks & ~ShowFromFile) | ShowFromRank;
            found = true;
        } else if (q[0] - 'a' == FileOf(square)) {
            zug.FromSquare = square;
            zug.NodeMarks = (zug.NodeMarks & ~ShowFromRank) | ShowFromFile;
            found = true;
        }
    }
    return found;
}

bool TNotation::ReadMoveToken(std::string_view token) {
    IllegalMoveRead = false;
    TZug& zug = CurrentZug;
    enPassantTarget_ = zug.EnPassantSquare;
    zug.EnPassantSquare = zug.EnPassantVictim = zug.CastlingKind = zug.PromotionPiece = zug.CapturedPiece = 0;
    if (!resolveMoveToken(token)) return false;
    const bool legal = zug.CastlingKind >= 3   ? IsLegalMoveAs(CurrentBoard, zug, &FischerInfo, true)
                       : zug.CastlingKind != 0 ? standardCastlingLegal()
                                             : !LeavesKingAttacked(CurrentBoard, zug, zug.SideToMove, kingSquare(zug.SideToMove),
                                                                     moverInCheck(), &pieces_);
    IllegalMoveRead = !legal;
    return legal;
}

// The forms of nearly every move, "e4", "exd5", "Nf3", "Nxf3", read without the general
// path's normalising and square collecting; the same result as that path. False when the
// token has another form (FromSquare 0) or this form but no legal reading (FromSquare -1).
bool TNotation::readCommonMove(std::string_view token) {
    CurrentZug.FromSquare = 0;
    const std::size_t size = token.size();
    if (size < 2 || size > 4 || !isFile(token[size - 2]) || !isRank(token[size - 1])) return false;
    const bool capture = size == 4 && token[1] == 'x';
    std::int32_t piece = 0;
    if (size == 2 || (capture && isFile(token[0]))) {
        piece = Pawn;
    } else if (size == 3 || capture) {
        piece = kSanPieces[static_cast<unsigned char>(token[0])];
        if (piece == Empty) return false;
    } else {
        return false;
    }
    const std::int32_t side = CurrentZug.SideToMove;
    CurrentZug.ToSquare = squareAt(token, size - 2);
    CurrentZug.CapturedPiece = CurrentBoard[CurrentZug.ToSquare];
    bool read = false;
    if (piece == Pawn) {
        const char squares[3] = {token[0], token[size - 2], token[size - 1]};
        read = readPawnMove(size == 2 ? token : std::string_view(squares, 3), side);
    } else {
        read = readPieceMove(piece * side, token.substr(size - 2), side);
    }
    if (!read) CurrentZug.FromSquare = -1;
    return read;
}

bool TNotation::resolveMoveToken(std::string_view token) {
    if (token.empty()) return false;
    if (token[0] == 'O' || token[0] == '0' || token[0] == 'o') return readCastling(token);
    if (readCommonMove(token)) return true;
    if (CurrentZug.FromSquare == -1) return false;
    // Only a "-", or an "x" after a rank digit, needs normalising; most tokens are plain SAN.
    bool plain = true;
    for (std::size_t i = 0; i < token.size() && plain; ++i)
        plain = token[i] != '-' && (token[i] != 'x' || i == 0 || !isRank(token[i - 1]));
    const std::string normalised = plain ? std::string() : NormaliseMoveToken(std::string(token));
    const std::string_view t = plain ? token : std::string_view(normalised);
    if (t.size() < 2) return false;
    const std::int32_t side = CurrentZug.SideToMove;
    std::int32_t piece = t.size() == 2 ? Pawn : PieceValue(t[0]);
    if (piece == kInvalidPiece) return false;
    piece *= side;

    std::string_view body = t;
    if (isUpper(t.back()) || isCoordinatePromotion(t)) {
        const char letter = isUpper(t.back()) ? t.back() : static_cast<char>(t.back() - 'a' + 'A');
        const std::int32_t promotion = PieceValue(letter);
        if (promotion == kInvalidPiece || promotion == Pawn || promotion == King) return false;
        CurrentZug.PromotionPiece = promotion * side;
        if (isCoordinatePromotion(t)) body.remove_suffix(1);
    }
    const std::string_view q = squarePart(body, squareBuffer_);
    if (q.size() < 2 || !isFile(q[q.size() - 2]) || !isRank(q.back()) || !onlySquareCharacters(q)) return false;
    CurrentZug.ToSquare = squareAt(q, q.size() - 2);
    CurrentZug.CapturedPiece = CurrentBoard[CurrentZug.ToSquare];

    if (std::abs(piece) == Pawn && hasOriginSquare(q)) {
        const std::int32_t origin = CurrentBoard[squareAt(q, 0)];
        if (origin * side > 0 && std::abs(origin) != Pawn) piece = origin;  // a piece move written as two squares
    }
    if (std::abs(piece) == Pawn) return readPawnMove(q, side);
    if (CurrentZug.PromotionPiece != 0) return false;
    return readPieceMove(piece, q, side);
}
