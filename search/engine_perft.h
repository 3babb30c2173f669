#pragma once
// Leaf-node count of the legal move tree built with the search component's own
// generator and make/unmake, so it can be checked against the published numbers.

#include <cstdint>

#include "rules/types.h"

namespace search {

constexpr int EnginePerftMaxDepth = 30;

// A promotion counts once for each of the four pieces. Throws std::invalid_argument for
// a depth outside 0..EnginePerftMaxDepth.
std::uint64_t EnginePerft(const TSchachbrett& board, const TZug& zug, int depth,
                          const TFischerInfo* fischer = nullptr);

}  // namespace search
