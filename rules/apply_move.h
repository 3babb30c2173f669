#pragma once
// How a move changes the position and its record, as the board applies it.

#include <cstdint>

#include "rules/types.h"

// Plays from -> to on board and updates zug (which describes the position before the
// move and, afterwards, the move and the position after it). promotion is the unsigned
// piece kind chosen for a pawn reaching the last rank (Queen when 0). The move is not
// checked for legality.
// In a Chess960 game a king move onto g1/c1 (g8/c8) may be an ordinary step or castling:
// MoveReading::Castling and ::Ordinary say which; ::Auto takes castling while the right and
// the rook are there.
enum class MoveReading { Auto, Ordinary, Castling };

void ApplyMove(TSchachbrett& board, TZug& zug, std::int32_t from, std::int32_t to, std::int32_t promotion,
               const TFischerInfo* info, MoveReading reading = MoveReading::Auto);

// Plays a move whose record is complete (FromSquare, ToSquare, EnPassantVictim,
// CastlingKind, PromotionPiece) on board for mover (1/-1); the record is not changed.
void PlayMoveOnBoard(TSchachbrett& board, const TZug& move, std::int32_t mover, const TFischerInfo* info);
