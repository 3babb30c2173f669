/*
 * Turns a move code from the index into a checked move in a concrete position. PlayedMove decodes
 * the code and refuses it when the piece, its colour or the castling flag does not fit. It then
 * asks the rules whether the move is legal and applies it to a copy. MoveSan builds SAN from that
 * record: disambiguation comes from rival pieces with a legal move to the same square, and the
 * check or mate mark from counting the replies after the move.
 */
#include "positions/query/tree_move.h"

#include <cstdlib>

#include "notation/position/candidates.h"
#include "rules/apply_move.h"
#include "rules/movegen.h"
#include "rules/perft.h"
#include "rules/squares.h"

namespace positions {
namespace {

TZug Probe(const TZug& state, std::int32_t from, std::int32_t to) {
    // The copy keeps side to move, castling rights and en-passant square, so the legality test
    // sees the real position.
    TZug probe = state;
    probe.FromSquare = from;
    probe.ToSquare = to;
    return probe;
}

// File and rank of the from square as SAN needs them among the other legal moves of the
// same kind of piece to the same square.
std::string Disambiguation(const TSchachbrett& board, const TZug& state, const TDecodedMove& move,
                           const TFischerInfo* info) {
    TSquareList rivals;
    const std::int32_t piece = board[move.from];
    FindReachingPieces(std::abs(piece), move.to, state.SideToMove, board, rivals);
    bool sameFile = false, sameRank = false, any = false;
    for (const std::int32_t square : rivals) {
        // A rival counts only if it holds the same signed piece and could itself move there
        // legally.
        if (square == move.from || board[square] != piece || !IsLegalMoveAs(board, Probe(state, square, move.to), info, false))
            continue;
        any = true;
        sameFile = sameFile || FileOf(square) == FileOf(move.from);
        sameRank = sameRank || RankOf(square) == RankOf(move.from);
    }
    std::string text;
    // Knights on b1 and f1 that both reach d2 share neither file nor rank, giving "Nbd2". Rooks on
    // a1 and a5 going to a3 share a file, giving "R1a3". Sharing both gives the file and the rank.
    if (any && (!sameFile || sameRank)) text += char('a' + FileOf(move.from));
    if (sameFile) text += char('1' + RankOf(move.from));
    return text;
}

}  // namespace

std::optional<TZug> PlayedMove(const TSchachbrett& board, const TZug& state, TMoveCode code, const TFischerInfo* info) {
    const TDecodedMove move = DecodeMove(code);
    // A decoded from square of 0 gives no move.
    if (move.from == 0) return std::nullopt;
    const std::int32_t piece = board[move.from];
    // The sign of the piece gives its colour, which must be the side to move.
    if (piece == Empty || piece == OffBoard || (piece > 0 ? White : Black) != state.SideToMove) return std::nullopt;
    const bool castling = move.castling != 0;
    if (castling && std::abs(piece) != King) return std::nullopt;
    // The castling flag is passed on, so a Chess960 king step onto g1 or c1 is judged as the code
    // means it.
    if (!IsLegalMoveAs(board, Probe(state, move.from, move.to), info, castling)) return std::nullopt;
    // A standard castling reads from the king's two-square step; its side must agree.
    TSchachbrett after = board;
    TZug record = state;
    ApplyMove(after, record, move.from, move.to, move.promotion, info,
              castling ? MoveReading::Castling : MoveReading::Ordinary);
    // ApplyMove decides CastlingKind itself. A standard e1-g1 king step coded without the castling
    // flag still comes back as kind 1, so it is refused.
    if ((record.CastlingKind != 0) != castling) return std::nullopt;
    return record;
}

std::string MoveSan(const TSchachbrett& board, const TZug& state, TMoveCode code, const TFischerInfo* info,
                    const TPieceLetters& letters) {
    const std::optional<TZug> record = PlayedMove(board, state, code, info);
    if (!record) return {};
    const TDecodedMove move = DecodeMove(code);
    std::string text;
    if (record->CastlingKind != 0) {
        // Kinds 1 and 3 are the king-side castlings, as PlayMoveOnBoard also reads them.
        text = (record->CastlingKind == 1 || record->CastlingKind == 3) ? "O-O" : "O-O-O";
    } else {
        const std::int32_t kind = std::abs(board[move.from]);
        // An en-passant capture lands on an empty square, so only EnPassantVictim shows it.
        const bool capture = board[move.to] != Empty || record->EnPassantVictim != 0;
        if (kind == Pawn) {
            // A pawn capture starts with the pawn's file, as in "exd5"; a quiet pawn move shows
            // only the target square.
            if (capture) text += char('a' + FileOf(move.from));
        } else {
            text += letters[std::size_t(kind)];
            text += Disambiguation(board, state, move, info);
        }
        if (capture) text += 'x';
        text += SquareName(move.to);
        if (record->PromotionPiece != 0) (text += '=') += letters[std::size_t(std::abs(record->PromotionPiece))];
    }
    TSchachbrett after = board;
    PlayMoveOnBoard(after, *record, state.SideToMove, info);
    // After the move, record->SideToMove is the opponent; it is that king whose attack decides the
    // mark, and the mark is skipped when no king is found.
    const std::int32_t king = FindKing(record->SideToMove == White, after);
    if (king > 0 && IsSquareAttacked(king, record->SideToMove, after))
        text += Perft(after, *record, info, 1) == 0 ? '#' : '+';
    return text;
}

}  // namespace positions
