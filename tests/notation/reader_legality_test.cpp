// The reader's own legality test against the rules' legal move tree: from positions full
// of pins, checks, en-passant and castling traps, every origin-destination pair of two
// plies is offered as movetext, and the pairs read must be as many as the tree's leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "notation/game/notation.h"
#include "notation_helpers.h"
#include "rules/fen.h"
#include "rules/perft.h"
#include "rules/squares.h"

namespace {

// Every move of the side to move written as origin and destination, promotions in each
// of the four pieces: far more than the legal ones.
std::vector<std::string> coordinateTokens(const TSchachbrett& board, std::int32_t side) {
    std::vector<std::string> tokens;
    for (std::uint8_t from = 0; from < 64; ++from) {
        const std::int32_t fromSquare = Index64ToSquare(from);
        if (board[fromSquare] * side <= 0) continue;
        for (std::uint8_t to = 0; to < 64; ++to) {
            const std::int32_t toSquare = Index64ToSquare(to);
            if (toSquare == fromSquare) continue;
            const std::string move = SquareName(fromSquare) + SquareName(toSquare);
            const bool lastRank = RankOf(toSquare) == (side == White ? 7 : 0);
            if (std::abs(board[fromSquare]) == Pawn && lastRank)
                for (const char piece : {'q', 'r', 'b', 'n'}) tokens.push_back(move + piece);
            else
                tokens.push_back(move);
        }
    }
    return tokens;
}

// The position after the movetext, read from fen.
bool positionAfter(TNotation& notation, const std::string& fen, const std::string& movetext) {
    return notation.LoadGame(GameFromFen(fen, movetext + " *")) == 0;
}

}  // namespace

TEST(ReaderLegality, TwoPliesReadAreTheLegalMoveTree) {
    const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
        "8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1",
        "4k3/8/8/2b5/8/8/3PPP2/r3K2R w K - 0 1",
        "3k4/3q4/8/8/8/3B4/3K4/8 b - - 0 1",
        "4k3/3p4/8/8/8/8/4N3/4R1K1 w - - 0 1",
        "7k/6p1/8/8/3N4/8/1B6/K7 w - - 0 1",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        TSchachbrett board;
        TZug zug;
        std::int16_t moveNumber = 1;
        ASSERT_TRUE(FENToPosition(fen, board, zug, nullptr, moveNumber));
        TNotation notation;
        std::uint64_t read = 0;
        for (const std::string& first : coordinateTokens(board, zug.SideToMove)) {
            if (!positionAfter(notation, fen, first)) continue;
            notation.GoToMainLineEnd();
            const TSchachbrett after = notation.CurrentBoard;
            for (const std::string& second : coordinateTokens(after, -zug.SideToMove))
                if (positionAfter(notation, fen, first + " " + second)) ++read;
        }
        EXPECT_EQ(read, Perft(board, zug, nullptr, 2));
    }
}
