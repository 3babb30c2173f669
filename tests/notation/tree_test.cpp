/*
 * Tests the game tree of TNotation. It covers new games and set-up positions, the links between
 * moves, variation lines and their parents, stepping the cursor, freeing variation lines, and
 * making and unmaking single moves. The single moves include promotions, en passant and castling,
 * in standard and Chess960 starts. A callback records what OnMoveChange reports, and results are
 * checked through coordinate strings and board comparisons.
 */
#include <gtest/gtest.h>

#include "notation/game/notation.h"
#include "notation_helpers.h"
#include "rules/fen.h"
#include "rules/position.h"

namespace {

// Keeps the last OnMoveChange report and counts the calls. nextMove starts true, so a false value
// proves the callback set it.
struct MoveChangeLog {
    int calls = 0;
    TZug zug;
    TSchachbrett board{};
    bool nextMove = true;
};

void Record(TNotation& notation, MoveChangeLog& log) {
    // The lambda holds log by reference, so log must outlive any move change notation reports.
    notation.OnMoveChange = [&log](TNotation&, const TZug& zug, const TSchachbrett& board, bool nextMove) {
        ++log.calls;
        log.zug = zug;
        log.board = board;
        log.nextMove = nextMove;
    };
}

TEST(GameLifeCycle, NewGameStartsEmptyAtTheStandardPositionAndReportsOnce) {
    TNotation notation;
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n\n1. e4 e5 *"), 0);
    MoveChangeLog log;
    // The callback is installed after the load, so only the reports of NewGame are counted.
    Record(notation, log);
    notation.NewGame();
    EXPECT_EQ(notation.RootLine, nullptr);
    EXPECT_EQ(notation.CurrentNode, nullptr);
    EXPECT_EQ(notation.CurrentBoard, StartBoard);
    EXPECT_EQ(notation.StartZug.CastlingRights, CastleAll);
    EXPECT_EQ(notation.StartZug.SideToMove, White);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.zug, notation.StartZug);
    EXPECT_EQ(log.board, StartBoard);
    // NewGame reports exactly once, with the start move record and the standard board, and with
    // nextMove false.
    EXPECT_FALSE(log.nextMove);
}

TEST(GameLifeCycle, SetStartPositionEmptiesTheTreeAndKeepsOrSetsTheMoveNumber) {
    TSchachbrett board;
    TZug zug;
    std::int16_t number = 1;
    // FENToPosition fills the board and move record from a position with Black to move; number is
    // passed in for the move number.
    ASSERT_TRUE(FENToPosition("4k3/8/8/8/8/8/8/4K3 b - - 0 40", board, zug, nullptr, number));
    // -1 keeps the StartMoveNumber already set (7), while any other value replaces it (23).
    for (const int moveNumber : {-1, 23}) {
        TNotation notation;
        ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n\n1. e4 e5 *"), 0);
        notation.StartMoveNumber = 7;
        notation.SetStartPosition(board, zug, moveNumber);
        EXPECT_EQ(notation.StartMoveNumber, moveNumber == -1 ? 7 : 23);
        EXPECT_EQ(notation.RootLine, nullptr);
        // Setting a start position drops the loaded moves and marks the game as changed.
        EXPECT_TRUE(notation.Modified);
        EXPECT_EQ(notation.CurrentBoard, board);
    }
}

TEST(GameTree, VariationStartsShareTheSideOfTheMoveTheyReplaceAndStepBackBeforeIt) {
    TNotation notation;
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n\n1. e4 (1. d4 (1. c4 c5) d5) 1... e5 (1... c5) 2. Nf3 *"), 0);
    // A node's Variations hold alternatives to that node: d4 replaces e4, and c4 replaces d4.
    const PBaum e4 = notation.RootLine->First;
    const PBaum d4 = e4->Variations->First;
    const PBaum c4 = d4->Variations->First;
    const PBaum e5 = e4->Next;
    const PBaum c5 = e5->Variations->First;
    // The first node of a variation links Prev to the move it replaces, yet Parent gives the move
    // before that one.
    EXPECT_EQ(c5->Prev, e5);
    // SideToMove is the side after the move, so the alternative and the move it replaces hold the
    // same value.
    EXPECT_EQ(c5->Zug.SideToMove, e5->Zug.SideToMove);
    EXPECT_TRUE(StartsVariation(c5));
    EXPECT_FALSE(StartsVariation(e5));
    EXPECT_EQ(TNotation::Parent(c5), e4);
    // d4 replaces the first move, so there is no move before it.
    EXPECT_EQ(TNotation::Parent(d4), nullptr);
    // A variation of a variation's first move also starts from the game's start.
    EXPECT_EQ(TNotation::Parent(c4), nullptr);

    // Walking into the variation and back restores the boards exactly.
    notation.StepForward(e4);
    const TSchachbrett afterE4 = notation.CurrentBoard;
    // Stepping from e4 into c5 leaves the main line. Stepping back then leads to e4 and on to the
    // start, never through e5.
    notation.StepForward(c5);
    notation.StepBack();
    EXPECT_EQ(notation.CurrentNode, e4);
    EXPECT_EQ(notation.CurrentBoard, afterE4);
    notation.StepBack();
    EXPECT_EQ(notation.CurrentNode, nullptr);
    EXPECT_EQ(notation.CurrentBoard, StartBoard);
}

TEST(GameTree, FreeingAVariationRelinksItsSiblings) {
    TNotation notation;
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n\n1. e4 (1. d4) (1. c4) (1. Nf3) 1... e5 (1... c5) *"), 0);
    PBaum e4 = notation.RootLine->First;
    PMoveLine middle = e4->Variations->NextLine;
    // Frees the middle of three lines, (1. c4); its neighbours d4 and Nf3 must then link to each
    // other.
    notation.FreeLine(e4->Variations->NextLine);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(LineCoordinates(e4->Variations->First), "d2d4");
    EXPECT_EQ(LineCoordinates(e4->Variations->NextLine->First), "g1f3");
    EXPECT_EQ(e4->Variations->NextLine->PrevLine, e4->Variations);
    EXPECT_EQ(e4->Variations->NextLine->NextLine, nullptr);

    // When the head line is freed, the node's Variations points to the next line, whose PrevLine
    // becomes null.
    notation.FreeLine(e4->Variations);  // the first of two
    EXPECT_EQ(LineCoordinates(e4->Variations->First), "g1f3");
    EXPECT_EQ(e4->Variations->PrevLine, nullptr);

    PBaum e5 = e4->Next;
    // Freeing the only line leaves Variations null and the main line untouched.
    notation.FreeLine(e5->Variations);  // the only one
    EXPECT_EQ(e5->Variations, nullptr);
    EXPECT_EQ(MainLine(notation), "e2e4 e7e5");
}

// Each case: a start position and the move record played from it (SideToMove: the side
// to move after the move).
struct MakeUnmakeCase {
    const char* name;
    const char* fen;
    TZug zug;
};

// Builds a move record with only these fields set; every other field keeps its default. Pieces are
// signed, as the cases show: White positive and Black negative, for captured and promoted pieces
// alike.
TZug Move(std::int32_t from, std::int32_t to, std::int32_t sideAfter, std::int32_t captured = 0,
          std::int32_t promotion = 0, std::int32_t victim = 0, std::int32_t castling = 0) {
    TZug zug;
    zug.FromSquare = from;
    zug.ToSquare = to;
    zug.SideToMove = sideAfter;
    zug.CapturedPiece = captured;
    zug.PromotionPiece = promotion;
    zug.EnPassantVictim = victim;
    zug.CastlingKind = castling;
    return zug;
}

// For each case MakeZug plays the record on the board, and UnmakeZug with the same record must
// restore every square.
TEST(GameTree, UnmakeZugRestoresTheBoardThatMakeZugChanged) {
    const MakeUnmakeCase cases[] = {
        {"white promotion with capture", "3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", Move(85, 94, Black, -Rook, Queen)},
        {"black promotion with capture", "k7/8/8/8/8/8/3p4/2R4K b - - 0 1", Move(34, 23, White, Rook, -Knight)},
        {"white en passant", "k7/8/8/3pP3/8/8/8/K7 w - d6 0 1", Move(65, 74, Black, -Pawn, 0, 64)},
        {"black en passant", "k7/8/8/8/3pP3/8/8/K7 b - e3 0 1", Move(54, 45, White, Pawn, 0, 55)},
        {"white O-O", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", Move(SqE1, SqG1, Black, 0, 0, 0, 1)},
        {"white O-O-O", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", Move(SqE1, SqC1, Black, 0, 0, 0, 2)},
        {"black O-O", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", Move(SqE8, SqG8, White, 0, 0, 0, 1)},
        {"black O-O-O", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", Move(SqE8, SqC8, White, 0, 0, 0, 2)},
    };
    for (const MakeUnmakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TNotation notation;
        TZug start;
        std::int16_t number = 1;
        // The position goes straight into CurrentBoard, without a game tree.
        ASSERT_TRUE(FENToPosition(c.fen, notation.CurrentBoard, start, nullptr, number));
        const TSchachbrett before = notation.CurrentBoard;
        // MakeZug takes no argument and plays CurrentZug, so CurrentZug must be set first.
        notation.CurrentZug = c.zug;
        notation.MakeZug();
        // Checking for a change keeps the equality after unmaking from passing trivially.
        EXPECT_NE(notation.CurrentBoard, before);
        notation.UnmakeZug(c.zug);
        EXPECT_EQ(notation.CurrentBoard, before);
    }
}

TEST(GameTree, Chess960CastlingPlacesKingAndRookAndTakesThemBack) {
    TNotation notation;
    // King e1 with its rooks on d1 and h1; a queen on a1 that a standard O-O-O would remove.
    const std::string fen = "qnbrkbnr/pppppppp/8/8/8/8/PPPPPPPP/QNBRKBNR w KQkq - 0 1";
    ASSERT_EQ(notation.LoadGame(GameFromFen(fen, "1. d4 d5 2. Bf4 Bf5 3. O-O-O O-O-O *")), 0);
    // The non-standard placement of the FEN turns Chess960 handling on.
    EXPECT_TRUE(notation.FischerInfo.Active);
    // Castling is read as the king's move to its target square: e1c1 and e8c8.
    EXPECT_EQ(MainLine(notation), "d2d4 d7d5 c1f4 c8f5 e1c1 e8c8");
    notation.GoToMainLineEnd();
    // Only the piece placement is compared, the part of the FEN before the first blank.
    const std::string placement = PositionToFEN(notation.CurrentBoard, notation.CurrentZug, 1);
    EXPECT_EQ(placement.substr(0, placement.find(' ')), "qnkr1bnr/ppp1pppp/8/3p1b2/3P1B2/8/PPP1PPPP/QNKR1BNR");
    EXPECT_EQ(notation.CurrentBoard[SqA1], Queen);
    EXPECT_EQ(notation.CurrentBoard[SqC1], King);
    EXPECT_EQ(notation.CurrentBoard[SqD1], Rook);
    EXPECT_EQ(notation.CurrentBoard[SqE1], Empty);
    EXPECT_EQ(notation.CurrentZug.CastlingKind, 4);
    // Two steps back undo both castlings: the kings return to e1 and e8, and the queens on a1 and
    // a8 stay untouched.
    notation.StepBack();
    notation.StepBack();
    EXPECT_EQ(notation.CurrentBoard[SqE1], King);
    EXPECT_EQ(notation.CurrentBoard[SqE8], -King);
    EXPECT_EQ(notation.CurrentBoard[SqD8], -Rook);
    EXPECT_EQ(notation.CurrentBoard[SqA8], -Queen);
    // Both castlings are written as O-O-O again.
    EXPECT_NE(notation.GetPGN().find("3.O-O-O O-O-O"), std::string::npos);
}

}  // namespace
