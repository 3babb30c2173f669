#pragma once
// Reads a test position; fails the test when the FEN is not readable.

#include <gtest/gtest.h>

#include <string>

#include "rules/fen.h"
#include "rules/position.h"

struct TestPosition {
    TSchachbrett board = EmptyBoard;
    TZug zug;
};

inline TestPosition PositionFromFen(const std::string& fen) {
    TestPosition position;
    std::int16_t moveNumber = 1;
    EXPECT_TRUE(FENToPosition(fen, position.board, position.zug, nullptr, moveNumber)) << fen;
    return position;
}

// A move record for the oracle: the position's state plus from and to.
inline TZug Candidate(const TestPosition& position, std::int32_t from, std::int32_t to) {
    TZug zug = position.zug;
    zug.FromSquare = from;
    zug.ToSquare = to;
    return zug;
}
