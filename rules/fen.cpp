/*
 * Converts between FEN text and a board with its move record. Reading runs in order: readPlacement
 * fills a fresh board and notes the king and rook squares. readStateFields then scans the rest for
 * side, castling (KQkq or rook files), en passant and the Chess960 marker, and readMoveNumber
 * takes the last number. Writing emits the placement, the side and the KQkq rights, then either
 * the marker or the en-passant square, a zero, and the move number. When info is given, it is
 * reset and filled as a side effect.
 */
#include "rules/fen.h"

#include <cctype>
#include <charconv>

#include "rules/position.h"
#include "rules/squares.h"

namespace {

// FEN letters by signed piece code -6..6.
constexpr const char* kFenLetters = "kqnbrp PRBNQK";

// The code is shifted by 6 to index the table: -5 gives 'q', 0 gives ' ', 2 gives 'R'.
char fenLetter(std::int32_t piece) { return kFenLetters[piece + 6]; }

std::int32_t pieceOfFenLetter(char c) {
    // A letter not in the table gives Empty, so readPlacement still uses up a square for it but
    // leaves that square empty.
    for (std::int32_t piece = -King; piece <= King; ++piece)
        if (piece != Empty && fenLetter(piece) == c) return piece;
    return Empty;
}

void writePlacement(const TSchachbrett& board, std::string& fen) {
    for (int rank = 7; rank >= 0; --rank) {
        int emptyRun = 0;
        for (int file = 0; file < 8; ++file) {
            const std::int32_t piece = board[MakeSquare(file, rank)];
            if (piece == Empty) {
                ++emptyRun;
                continue;
            }
            // A run is at most 8, so one digit always holds it.
            if (emptyRun > 0) fen += static_cast<char>('0' + emptyRun);
            emptyRun = 0;
            fen += fenLetter(piece);
        }
        if (emptyRun > 0) fen += static_cast<char>('0' + emptyRun);
        if (rank > 0) fen += '/';
    }
}

// Records the Chess960 king and rook squares as the placement is read.
void noteFischerSquare(TFischerInfo& info, char c, std::int32_t square) {
    switch (c) {
        case 'K': info.WhiteKingSquare = square; break;
        case 'k': info.BlackKingSquare = square; break;
        case 'R':
            (info.WhiteRookQueenSide == 0 ? info.WhiteRookQueenSide : info.WhiteRookKingSide) = square;
            break;
        case 'r':
            (info.BlackRookQueenSide == 0 ? info.BlackRookQueenSide : info.BlackRookKingSide) = square;
            break;
        default: break;
    }
}

struct Placement {
    TSchachbrett board = EmptyBoard;
    std::size_t end = 0;  // index one past the last placement character read
    int separators = 0;
    bool valid = true;
};

Placement readPlacement(const std::string& fen, TFischerInfo* info) {
    Placement result;
    // n counts squares 0..63 from a1 and starts one before a8 (56). After rank 8, n is 63; a '/'
    // brings it to 47, and the next piece lands on 48, which is a7.
    int n = 55;
    int consumed = 0;
    std::size_t i = 0;
    // Stopping after 64 squares leaves i on the character after the placement, where the state
    // fields begin.
    for (; i < fen.size() && consumed < 64; ++i) {
        const char c = fen[i];
        if (c == '/') {
            n -= 16;
            ++result.separators;
        } else if (c >= '1' && c <= '8') {
            n += c - '0';
            consumed += c - '0';
            // Two eights in a row are read as two empty ranks with the slash between them left
            // out, so separators can still reach 7.
            if (c == '8' && i + 1 < fen.size() && fen[i + 1] == '8') {
                n -= 16;
                ++result.separators;
            }
        } else {
            ++n;
            ++consumed;
            // A piece that would land before a1 or after h8 makes the whole placement invalid.
            if (n < 0 || n > 63) {
                result.valid = false;
                return result;
            }
            const std::int32_t square = Index64ToSquare(static_cast<std::uint8_t>(n));
            result.board[square] = pieceOfFenLetter(c);
            if (info) noteFischerSquare(*info, c, square);
        }
    }
    result.end = i;
    return result;
}

std::uint8_t castlingBit(char c) {
    switch (c) {
        case 'K': return CastleWhiteKing;
        case 'Q': return CastleWhiteQueen;
        case 'k': return CastleBlackKing;
        case 'q': return CastleBlackQueen;
        default: return 0;
    }
}

// Castling given by rook files (X-FEN / Shredder-FEN, "HAha"): a rook outside the king
// gives the right on its side of the king.
// When info is given, the named rook becomes that side's castling rook.
std::uint8_t rookFileRight(char c, const TSchachbrett& board, TFischerInfo* info) {
    const bool white = std::isupper(static_cast<unsigned char>(c));
    const int file = std::tolower(static_cast<unsigned char>(c)) - 'a';
    // The letter's case gives the colour and home rank. Its file is compared with the king's file:
    // with the king on e1, "H" names the king-side rook and "A" the queen-side one. With no king
    // on that rank, no right is given.
    const int rank = white ? 0 : 7;
    for (int f = 0; f < 8; ++f) {
        if (board[MakeSquare(f, rank)] != (white ? King : -King)) continue;
        const bool kingSide = file > f;
        if (info) {
            std::int32_t& rook = white ? (kingSide ? info->WhiteRookKingSide : info->WhiteRookQueenSide)
                                       : (kingSide ? info->BlackRookKingSide : info->BlackRookQueenSide);
            rook = MakeSquare(file, rank);
        }
        if (white) return kingSide ? CastleWhiteKing : CastleWhiteQueen;
        return kingSide ? CastleBlackKing : CastleBlackQueen;
    }
    return 0;
}

// X-FEN: with Chess960 info, "K" and "Q" name the outermost rook on that side of the king.
void noteOutermostRook(char c, const TSchachbrett& board, TFischerInfo& info) {
    const bool white = c == 'K' || c == 'Q';
    const bool kingSide = c == 'K' || c == 'k';
    const int rank = white ? 0 : 7;
    const std::int32_t king = white ? King : -King;
    const std::int32_t rook = white ? Rook : -Rook;
    int kingFile = -1;
    for (int f = 0; f < 8; ++f)
        if (board[MakeSquare(f, rank)] == king) kingFile = f;
    if (kingFile < 0) return;
    const int first = kingSide ? 7 : 0;
    const int step = kingSide ? -1 : 1;
    // The scan runs from the corner toward the king, so the first matching rook is the outermost
    // one.
    for (int f = first; f != kingFile; f += step) {
        if (board[MakeSquare(f, rank)] != rook) continue;
        std::int32_t& slot = white ? (kingSide ? info.WhiteRookKingSide : info.WhiteRookQueenSide)
                                   : (kingSide ? info.BlackRookKingSide : info.BlackRookQueenSide);
        slot = MakeSquare(f, rank);
        return;
    }
}

void readStateFields(const std::string& fen, std::size_t from, const TSchachbrett& board, TZug& zug,
                     TFischerInfo* info, std::int16_t& moveNumber) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isFile = [](char c) { return std::tolower(static_cast<unsigned char>(c)) >= 'a' &&
                                            std::tolower(static_cast<unsigned char>(c)) <= 'h'; };
    int field = -1;  // 0 is the side field; a lone "b" later is a castling file, not the side
    // Fields are counted at the first character of each space-separated token. The last character
    // is never examined, because the trailing number is left to readMoveNumber.
    for (std::size_t i = from; i + 1 < fen.size(); ++i) {
        const char c = fen[i];
        const char next = fen[i + 1];
        if (c != ' ' && (i == from || fen[i - 1] == ' ')) ++field;
        if (c == ' ' || isDigit(c)) continue;
        // A letter not followed by a digit is the side, a castling letter or a rook file; a letter
        // followed by a digit is a square.
        if (!isDigit(next)) {
            if ((c == 'w' || c == 'b') && field == 0) {
                zug.SideToMove = c == 'w' ? White : Black;
            } else if (castlingBit(c) != 0) {
                zug.CastlingRights |= castlingBit(c);
                if (info) noteOutermostRook(c, board, *info);
            } else if (isFile(c)) {
                zug.CastlingRights |= rookFileRight(c, board, info);
            }
            continue;
        }
        // "f1" can never be an en-passant square (those lie on ranks 3 and 6), so it serves as the
        // Chess960 marker.
        if (c == 'f' && next == '1') {
            if (info) info->Active = true;
            moveNumber = 1;
            continue;
        }
        if (isFile(c)) {
            const int file = std::tolower(static_cast<unsigned char>(c)) - 'a';
            // Only the file is taken; the rank follows from the side to move, which is read first.
            // With Black to move, "e3" gives e3.
            zug.EnPassantSquare = MakeSquare(file, zug.SideToMove == Black ? 2 : 5);
        }
    }
}

void readMoveNumber(const std::string& fen, std::int16_t& moveNumber) {
    // The last token sets moveNumber only when it parses completely as an int16. So "... f1 0 12"
    // replaces the 1 that the marker set with 12, and a non-numeric ending leaves it unchanged.
    std::size_t end = fen.find_last_not_of(' ');
    if (end == std::string::npos) return;
    std::size_t start = fen.find_last_of(' ', end);
    start = (start == std::string::npos) ? 0 : start + 1;
    std::int16_t value = 0;
    const char* first = fen.data() + start;
    const char* last = fen.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && ptr == last) moveNumber = value;
}

}  // namespace

void PositionToFEN(const TSchachbrett& board, const TZug& zug, std::int32_t moveNumber,
                   const TFischerInfo* info, std::string& fen) {
    fen.clear();
    writePlacement(board, fen);
    fen += zug.SideToMove == White ? " w " : " b ";
    // Rights are written as KQkq even for a Chess960 position.
    const std::string rights = std::string(zug.CastlingRights & CastleWhiteKing ? "K" : "") +
                               (zug.CastlingRights & CastleWhiteQueen ? "Q" : "") +
                               (zug.CastlingRights & CastleBlackKing ? "k" : "") +
                               (zug.CastlingRights & CastleBlackQueen ? "q" : "");
    fen += rights.empty() ? "-" : rights;
    // With info, the Chess960 marker takes the place of the en-passant square, and the halfmove
    // clock is always written as 0.
    if (info) fen += " f1 0";
    else if (zug.EnPassantSquare != 0) fen += " " + SquareName(zug.EnPassantSquare) + " 0";
    else fen += " - 0";
    fen += " " + std::to_string(moveNumber);
}

std::string PositionToFEN(const TSchachbrett& board, const TZug& zug, std::int32_t moveNumber,
                          const TFischerInfo* info) {
    std::string fen;
    PositionToFEN(board, zug, moveNumber, info, fen);
    return fen;
}

bool FENToPosition(const std::string& fen, TSchachbrett& board, TZug& zug, TFischerInfo* info,
                   std::int16_t& moveNumber) {
    if (fen.empty()) return false;
    // The reset matters because noteFischerSquare treats a zero slot as not yet filled.
    if (info) *info = TFischerInfo{};
    const Placement placement = readPlacement(fen, info);
    // Exactly seven slashes, counting the ones implied by "88", are required for eight ranks.
    if (!placement.valid || placement.separators != 7) return false;

    board = placement.board;
    // readStateFields only ORs rights in and sets the fields it finds, so every field is cleared
    // first, and White is the side when none is given.
    zug.EnPassantSquare = 0;
    zug.SideToMove = White;
    zug.CastlingRights = 0;
    zug.EnPassantVictim = 0;
    zug.CastlingKind = 0;
    zug.PromotionPiece = 0;
    zug.CapturedPiece = 0;
    zug.NodeMarks = 0;
    zug.MoveNag = 0;
    readStateFields(fen, placement.end, board, zug, info, moveNumber);
    readMoveNumber(fen, moveNumber);
    return true;
}
