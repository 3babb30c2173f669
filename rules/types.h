#pragma once
// The shared chess vocabulary: the mailbox position, piece codes, the move-and-state
// record and the Chess960 castling record. Plain values, copied whole.

#include <array>
#include <cstdint>
#include <vector>

// Piece codes: positive White, negative Black. Note rook 2 before bishop 3 and knight 4.
enum : std::int32_t {
    Empty = 0,
    Pawn = 1,
    Rook = 2,
    Bishop = 3,
    Knight = 4,
    Queen = 5,
    King = 6,
    OffBoard = 100,
};

// Sides are 1 (White) and -1 (Black) everywhere.
constexpr std::int32_t White = 1;
constexpr std::int32_t Black = -1;

// 10 x 12 mailbox: square = 21 + file + 10 * rank (a1 = 21, h8 = 98); border cells hold 100.
using TSchachbrett = std::array<std::int32_t, 120>;

// Castling right bits of TZug::CastlingRights. Bit value 1 is not a right.
enum : std::uint8_t {
    CastleWhiteKing = 2,
    CastleWhiteQueen = 4,
    CastleBlackKing = 8,
    CastleBlackQueen = 16,
    CastleAll = 30,
};

// Mailbox squares the rules name often.
enum : std::int32_t {
    SqA1 = 21, SqB1 = 22, SqC1 = 23, SqD1 = 24, SqE1 = 25, SqF1 = 26, SqG1 = 27, SqH1 = 28,
    SqA8 = 91, SqB8 = 92, SqC8 = 93, SqD8 = 94, SqE8 = 95, SqF8 = 96, SqG8 = 97, SqH8 = 98,
};

// One move together with the state of the position around it. In a record that follows
// a move, SideToMove/CastlingRights/EnPassantSquare describe the position after it; in a
// record handed to a legality test they describe the position before it.
struct TZug {
    std::uint8_t CastlingRights = 0;
    std::int32_t EnPassantSquare = 0;
    std::int32_t SideToMove = White;
    std::int32_t FromSquare = 0;
    std::int32_t ToSquare = 0;
    std::int32_t EnPassantVictim = 0;
    std::int32_t CastlingKind = 0;  // 0 none, 1 king-side, 2 queen-side, 3/4 Chess960 king/queen-side
    std::int32_t PromotionPiece = 0;
    std::int32_t CapturedPiece = 0;
    std::int32_t NodeMarks = 0;     // kept by the notation
    std::int32_t MoveNag = 0;       // 1..6, 0 none
    std::uint8_t PositionNag = 0;
    std::uint8_t ExtraNag = 0;

    bool operator==(const TZug&) const = default;
};

// Chess960 castling for one game; a null PFischerInfo means standard chess.
struct TFischerInfo {
    bool Active = false;
    std::int32_t WhiteRookQueenSide = 0;
    std::int32_t WhiteRookKingSide = 0;
    std::int32_t BlackRookQueenSide = 0;
    std::int32_t BlackRookKingSide = 0;
    std::int32_t WhiteKingSquare = 0;
    std::int32_t BlackKingSquare = 0;

    bool operator==(const TFischerInfo&) const = default;
};
using PFischerInfo = TFischerInfo*;

// A growable list of mailbox squares filled by the generators and attacker finders.
using TSquareList = std::vector<std::int32_t>;
