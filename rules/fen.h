#pragma once
// FEN reading and writing.

#include <cstdint>
#include <string>

#include "rules/types.h"

// Writes placement, side, castling, then "f1 0" for Chess960 (info given) or the
// en-passant square and a halfmove clock of 0, then moveNumber.
void PositionToFEN(const TSchachbrett& board, const TZug& zug, std::int32_t moveNumber,
                   const TFischerInfo* info, std::string& fen);
std::string PositionToFEN(const TSchachbrett& board, const TZug& zug, std::int32_t moveNumber,
                          const TFischerInfo* info = nullptr);

// Tolerant reader: fails only for an empty text or a broken placement, and then leaves
// board and zug untouched. A missing move number leaves moveNumber as it was.
bool FENToPosition(const std::string& fen, TSchachbrett& board, TZug& zug, TFischerInfo* info,
                   std::int16_t& moveNumber);
