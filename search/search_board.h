#pragma once
// The search component's own board: the mailbox position plus everything the search
// keeps per ply, and the move stack shared by all plies. Allocated once, never grows.

#include <array>
#include <cstdint>

#include "rules/types.h"

namespace search {

constexpr int MoveStackSize = 1000;  // entries; one spare entry follows to catch overflow
constexpr int MaxPly = 32;           // lines end at ply 30; two more for the ply-after data
constexpr int MateScore = 32000;     // 32000 - ply: the side to move can take the king

// Piece values by kind (pawn, rook, bishop, knight, queen); the king counts 0.
constexpr std::array<std::int32_t, 7> PieceValue = {0, 100, 500, 350, 325, 900, 0};

struct TMoveEntry {
    std::int32_t From = 0;
    std::int32_t To = 0;
    std::int32_t Captured = 0;   // piece kind, 0 none
    std::int32_t Promotion = 0;  // piece kind, 0 none
    std::int32_t Castling = 0;   // 0 none, 1 short, 2 long, 3/4 Chess960 short/long
    std::int32_t EnPassant = 0;  // double step: square passed over; en-passant capture: victim's square
    std::int32_t Score = 0;      // ordering score
    bool Used = false;

    bool IsEnPassantCapture() const { return Captured != 0 && EnPassant != 0; }
    bool SameMove(const TMoveEntry& other) const {
        return From == other.From && To == other.To && Promotion == other.Promotion;
    }
};

// What make must remember to unmake.
struct TUndo {
    TMoveEntry Move;
    std::int32_t Moved = 0;     // signed piece that moved
    std::int32_t Captured = 0;  // signed piece removed
    std::int32_t CapturedSquare = 0;
    bool Castled = false;       // the mover's has-castled flag before the move
};

inline constexpr int SideIndex(std::int32_t side) { return side == White ? 0 : 1; }

struct TSearchBoard {
    TSchachbrett Board{};
    std::int32_t Side = White;
    int Ply = 0;

    // Per ply; Material is seen from the side to move at that ply.
    std::array<std::int32_t, MaxPly + 1> Material{};
    std::array<std::int32_t, MaxPly + 1> NonPawn{};  // both sides together
    std::array<std::int32_t, MaxPly + 1> EnPassant{};
    std::array<std::int32_t, MaxPly + 1> LastTo{};
    std::array<std::int32_t, MaxPly + 1> Mobility{};
    std::array<int, MaxPly + 1> StackStart{};  // ply's moves: StackStart[ply] .. StackStart[ply + 1]

    std::array<std::int32_t, 120> Moved{};  // a king or rook on an unmarked square may castle
    std::array<bool, 2> Castled{};
    std::array<std::int32_t, 2> KingSquare{};  // 0 when the side has no king

    std::array<TMoveEntry, MoveStackSize + 1> Stack{};
    std::array<TUndo, MaxPly> Undo{};
    bool Overflow = false;

    const TFischerInfo* Fischer = nullptr;  // Chess960 castling when set and active
};

// Copies the position in and derives material, king squares and moved marks; the moved
// marks follow zug.CastlingRights, so castling is generated only where the record allows.
void LoadPosition(TSearchBoard& sb, const TSchachbrett& board, const TZug& zug, const TFischerInfo* fischer);

bool FischerActive(const TSearchBoard& sb);

// Number of entries of the current ply's generated list.
inline int MoveCount(const TSearchBoard& sb) { return sb.StackStart[sb.Ply + 1] - sb.StackStart[sb.Ply]; }

}  // namespace search
