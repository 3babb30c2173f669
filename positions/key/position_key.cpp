#include "positions/key/position_key.h"

#include <array>
#include <cstdlib>

#include "rules/apply_move.h"
#include "rules/en_passant.h"

namespace positions {
namespace {

// Fixed pseudo-random numbers (splitmix64), so keys stay the same from run to run and a
// cache written by one run reads in the next.
constexpr std::uint64_t Mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct TKeyTables {
    // [piece + 6][mailbox square]: 0 for an empty or border square, so a replay looks a
    // square up without testing it.
    std::array<std::array<std::uint64_t, 120>, 13> piece{};
    std::array<std::uint64_t, 32> castling{};
    std::array<std::uint64_t, 8> enPassantFile{};
    std::uint64_t blackToMove = 0;
    std::array<std::array<std::uint64_t, 16>, 13> count{};  // [piece + 6][how many]
};

constexpr TKeyTables MakeTables() {
    TKeyTables t;
    std::uint64_t state = 0x5645'4C54'5241'4E4Full;
    for (std::size_t piece = 0; piece < t.piece.size(); ++piece)
        for (int index = 0; index < 64; ++index) {
            const std::uint64_t value = Mix(state);
            if (piece != 6) t.piece[piece][std::size_t(21 + index / 8 * 10 + index % 8)] = value;
        }
    for (auto& value : t.castling) value = Mix(state);
    for (auto& value : t.enPassantFile) value = Mix(state);
    t.blackToMove = Mix(state);
    for (auto& counts : t.count)
        for (auto& value : counts) value = Mix(state);
    return t;
}

constexpr TKeyTables Tables = MakeTables();

template <typename Take>
std::uint64_t PiecesKey(const TSchachbrett& board, Take take) {
    std::uint64_t key = 0;
    for (int rank = 0; rank < 8; ++rank)
        for (int square = 21 + 10 * rank; square < 29 + 10 * rank; ++square) {
            const std::int32_t piece = board[square];
            if (piece != Empty && piece >= -King && piece <= King && take(piece))
                key ^= Tables.piece[std::size_t(piece + 6)][std::size_t(square)];
        }
    return key;
}

}  // namespace

TPositionKey SquareKey(std::int32_t piece, std::int32_t square) {
    if (piece < -King || piece > King || square < 0 || square >= 120) return 0;
    return Tables.piece[std::size_t(piece + 6)][std::size_t(square)];
}

TPositionKey PlacementKey(const TSchachbrett& board) {
    return PiecesKey(board, [](std::int32_t) { return true; });
}

TPositionKey PositionKey(const TSchachbrett& board, const TZug& zug) { return PlacementKey(board) ^ StateKey(board, zug); }

TPositionKey StateKey(const TSchachbrett& board, const TZug& zug) {
    std::uint64_t key = 0;
    if (zug.SideToMove != White) key ^= Tables.blackToMove;
    key ^= Tables.castling[zug.CastlingRights & CastleAll];
    // Most positions have no en-passant square; only one that has is looked at closer.
    if (zug.EnPassantSquare == 0) return key;
    if (const std::int32_t square = CapturableEnPassantSquare(board, zug); square != 0)
        key ^= Tables.enPassantFile[std::size_t(square % 10 - 1)];
    return key;
}

void PlayKeepingKey(TSchachbrett& board, TPositionKey& placement, const TZug& move, std::int32_t mover,
                    const TFischerInfo* info) {
    if (move.CastlingKind == 0) {
        // The origin ends empty and so does an en-passant victim's square; the target holds
        // the moved or promoted piece.
        const std::int32_t from = move.FromSquare, to = move.ToSquare, victim = move.EnPassantVictim;
        placement ^= SquareKey(board[std::size_t(from)], from) ^ SquareKey(board[std::size_t(to)], to);
        if (victim != 0) placement ^= SquareKey(board[std::size_t(victim)], victim);
        PlayMoveOnBoard(board, move, mover, info);
        placement ^= SquareKey(board[std::size_t(to)], to);
        return;
    }
    // A castling moves two pieces along the back rank, anywhere on it in Chess960.
    const std::int32_t rank = move.FromSquare / 10 * 10;
    for (std::int32_t square = rank + 1; square <= rank + 8; ++square) placement ^= SquareKey(board[std::size_t(square)], square);
    PlayMoveOnBoard(board, move, mover, info);
    for (std::int32_t square = rank + 1; square <= rank + 8; ++square) placement ^= SquareKey(board[std::size_t(square)], square);
}

TPositionKey MaterialKey(const TSchachbrett& board) {
    std::array<int, 13> counts{};
    for (int square = SqA1; square <= SqH8; ++square)
        if (const std::int32_t piece = board[square]; piece != Empty && piece >= -King && piece <= King)
            ++counts[std::size_t(piece + 6)];
    std::uint64_t key = 0;
    for (std::size_t piece = 0; piece < counts.size(); ++piece)
        key ^= Tables.count[piece][std::size_t(std::min(counts[piece], 15))];
    return key;
}

TPositionKey PawnKey(const TSchachbrett& board) {
    return PiecesKey(board, [](std::int32_t piece) { return std::abs(piece) == Pawn; });
}

}  // namespace positions
