#pragma once
// Per-piece generators of destination squares, attacker finders and the legality test.
// Generators and finders clear the list first and return 0, or -1 when list is null.

#include <cstdint>

#include "rules/types.h"

// Squares from which a piece of the given kind and colour reaches square.
int QueenAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list);
int RookAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list);
int BishopAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list);
int KnightAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list);
int KingAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list);
int PawnAttackers(std::int32_t square, std::int32_t colour, const TSchachbrett& board, TSquareList* list);

// True when a piece of colour -side attacks square.
bool IsSquareAttacked(std::int32_t square, std::int32_t side, const TSchachbrett& board);

// Pseudo-legal destinations (own king safety not considered).
int QueenMoves(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList* list);
int RookMoves(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList* list);
int BishopMoves(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList* list);
int KnightMoves(std::int32_t from, std::int32_t side, const TSchachbrett& board, TSquareList* list);
int KingMoves(std::int32_t from, const TZug& zug, const TSchachbrett& board, TSquareList* list);
int PawnMoves(std::int32_t from, const TZug& zug, const TSchachbrett& board, TSquareList* list);
// Chess960 castling targets are the negated king destinations (-27, -23, -97, -93).
int KingMovesFischer(std::int32_t from, const TZug& zug, const TSchachbrett& board, const TFischerInfo* info,
                     TSquareList* list);

// First square (a1..h8 order) holding the king of that colour; -1 when there is none.
std::int32_t FindKing(bool white, const TSchachbrett& board);

bool IsFischerActive(const TFischerInfo* info);

// Reads SideToMove, FromSquare, ToSquare, EnPassantSquare and CastlingRights of zug.
// In Chess960 a king move onto g1/c1 (g8/c8) may be an ordinary step or castling; this
// answers True when either is legal.
bool IsLegalMove(const TSchachbrett& board, const TZug& zug, const TFischerInfo* info);

// The same test for one reading of the move in a Chess960 game: castling or an ordinary
// move. In standard chess castling is the king's two-square move and the flag is ignored.
bool IsLegalMoveAs(const TSchachbrett& board, const TZug& zug, const TFischerInfo* info, bool castling);
// A castling of the standard start (king e1/e8 to g or c) by the side to move; the same
// answer as IsLegalMoveAs without generating every king move.
bool IsStandardCastlingLegal(const TSchachbrett& board, const TZug& zug);
// The same castling with its right, king and rook at home and the squares between them
// empty, whether or not the king's squares are attacked (for callers that know that faster).
bool IsStandardCastlingOpen(const TSchachbrett& board, const TZug& zug);
