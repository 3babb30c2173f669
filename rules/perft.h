#pragma once
// Leaf-node count of the legal move tree, built from the per-piece generators,
// IsLegalMove and ApplyMove. Checks the rules against published counts.

#include <cstdint>

#include "rules/types.h"

// zug describes the position (side to move, castling rights, en-passant square).
// A promotion counts once for each of the four pieces.
std::uint64_t Perft(const TSchachbrett& board, const TZug& zug, const TFischerInfo* info, int depth);
