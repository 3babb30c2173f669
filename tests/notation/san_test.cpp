/*
 * Tests how TNotation reads move tokens into coordinate moves and writes them back as SAN. Writing
 * cases load a game from a FEN plus movetext and compare the shown move text. That text follows
 * the English flag or custom piece letters on screen, while GetPGN keeps the standard letters.
 * Reading cases check which token forms LoadGame accepts, by its return code of 0 or -1 and by the
 * main line in coordinates. Further cases cover pins, moves built by hand and marked with
 * MarkInsertedMove, token normalisation, and the number and move texts that follow the cursor.
 */
#include <gtest/gtest.h>

#include "notation/game/notation.h"
#include "notation_helpers.h"

namespace {

// Knights on d6 and h6 both reach f7 (a rook there), a pawn on e7 promotes on d8.
const char* const kTwoKnights = "3r3k/4Pp2/3N3N/8/8/8/8/K7 w - - 0 1";

// One writing case: the movetext loaded on kTwoKnights, the language flag, and the text expected
// for the first move after its "1." number.
struct WrittenCase {
    const char* movetext;
    bool english;
    const char* shown;
};

TEST(SanWriting, LettersFollowTheLanguageAndTheDisambiguationOfTheSource) {
    // With English false, N and Q show as S and D. The origin file d is kept when the source token
    // gives it.
    const WrittenCase cases[] = {
        {"1. Ndxf7+ *", true, "Ndxf7+"},
        {"1. Ndxf7+ *", false, "Sdxf7+"},
        {"1. exd8=Q+ *", true, "exd8=Q+"},
        {"1. exd8=Q+ *", false, "exd8=D+"},
        {"1. Nxf7+ *", true, "Nxf7+"},  // an ambiguous token gets no origin written
    };
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(c.movetext);
        TNotation notation;
        notation.English = c.english;
        ASSERT_EQ(notation.LoadGame(GameFromFen(kTwoKnights, c.movetext)), 0);
        // Index 0 is the first half-move; as a White move it carries its number "1." in front.
        EXPECT_EQ(ShownMove(notation, 0), std::string("1.") + c.shown);
    }
}

TEST(SanWriting, CustomLettersShowOnScreenButThePgnKeepsTheStandardOnes) {
    TNotation notation;
    // The expectations show the second letter replacing Q and the fifth replacing N on screen;
    // castling text is not affected.
    notation.SetPieceLetters("R", "D", "T", "A", "C", "");
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n\n1. d4 e5 2. Qd3 Nf6 3. Nc3 Bb4 4. Bd2 O-O 5. O-O-O *"), 0);
    // Indices count half-moves from 0, so 2 is White's second move with "2." and 3 is Black's
    // reply with no number.
    EXPECT_EQ(ShownMove(notation, 2), "2.Dd3");
    EXPECT_EQ(ShownMove(notation, 3), "Cf6");
    EXPECT_EQ(ShownMove(notation, 7), "O-O");
    EXPECT_EQ(ShownMove(notation, 8), "5.O-O-O");
    // The written movetext uses English letters, one blank between tokens, and ends with CR LF.
    EXPECT_EQ(MovetextOf(notation.GetPGN()), "1.d4 e5 2.Qd3 Nf6 3.Nc3 Bb4 4.Bd2 O-O 5.O-O-O *\r\n");
    EXPECT_EQ(ShownMove(notation, 2), "2.Dd3");  // display mode is back after writing
}

struct TokenCase {
    const char* fen;
    const char* token;
    const char* coordinates;  // "" when the token must be rejected
};

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Accepted forms include plain SAN, an optional P, long algebraic with or without a dash, bare
// coordinates, promotion with or without "=", and castling with zeros, O or o. Rejected forms
// include lowercase piece letters, unknown letters, off-board squares, drops and trailing
// characters.
TEST(SanReading, AcceptsTheStandardFormsAndTheirLooseVariantsAndRejectsTheRest) {
    const TokenCase cases[] = {
        {kStart, "e4", "e2e4"},
        {kStart, "Pe4", "e2e4"},
        {"4k3/8/8/8/8/4P3/8/4K3 w - - 0 1", "Pe4", "e3e4"},
        {kStart, "e2-e4", "e2e4"},
        {kStart, "e2e4", "e2e4"},  // a pawn written as two squares moves along its file
        {kStart, "Pe2-e4", "e2e4"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "exd5", "e4d5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5xd6", "e5d6"},
        {kStart, "Nf3", "g1f3"},
        {kStart, "Ng1-f3", "g1f3"},
        {kStart, "g1f3", "g1f3"},
        {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "Nbd2", "b1d2"},
        {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "Ned2", ""},  // no knight on the e-file
        {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "N1f3", "g1f3"},
        {"4k3/8/8/8/7Q/8/8/K3r3 w - - 0 1", "Qh4xe1", "h4e1"},
        {"4k3/8/8/8/7Q/8/8/4K3 w - - 0 1", "Qh4xe1", ""},  // own king on e1
        {"4k3/8/8/8/7Q/8/8/3QK2r w - - 0 1", "Qh4xh1", "h4h1"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=Q", "e7e8q"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8Q", "e7e8q"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "e7e8n"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=q", ""},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=K", ""},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", "e1c1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "o-o", "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "e1g1"},
        {"r3k2r/8/8/8/8/8/8/4K3 w kq - 0 1", "O-O", ""},  // no rook to castle with
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "Ok", ""},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "OOO", "e1c1"},
        {kStart, "nf3", ""},
        {kStart, "Ze4", ""},
        {kStart, "e9", ""},
        {kStart, "e5", ""},  // no pawn can get there
        {kStart, "N@f3", ""},
        {kStart, "Nf3a", ""},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.token);
        TNotation notation;
        // Each token is played as White's first move and followed by the "*" result.
        const int result = notation.LoadGame(GameFromFen(c.fen, std::string("1. ") + c.token + " *"));
        // The first character of the expected coordinates picks the result. An empty string
        // expects -1, and the MainLine check then expects an empty main line as well.
        EXPECT_EQ(result, *c.coordinates ? 0 : -1);
        EXPECT_EQ(MainLine(notation), c.coordinates);
    }
}

TEST(SanReading, APinnedCandidateIsPassedOverAndNoDisambiguationIsWritten) {
    // Knights b8 and f6 both reach d7; f6 is pinned to the king on h8 by the bishop on c3.
    const std::string fen = "1n5k/8/5n2/8/8/2B5/8/4K3 b - - 0 1";
    TNotation notation;
    // The pinned f6 knight is no candidate, so only b8 can reach d7.
    ASSERT_EQ(notation.LoadGame(GameFromFen(fen, "1... Nd7 *")), 0);
    EXPECT_EQ(MainLine(notation), "b8d7");
    // The start has Black to move, so the move is written with the "1..." number. No origin letter
    // is added because only one knight can legally go there.
    EXPECT_EQ(MovetextOf(notation.GetPGN()), "1...Nd7 *\r\n");
    // With both pinned nothing can move there: the token is not read.
    ASSERT_EQ(notation.LoadGame(GameFromFen("R4n1k/8/5n2/8/8/2B5/8/4K3 b - - 0 1", "1... Nd7 *")), -1);
}

// Moves here are built directly as tree nodes instead of being parsed. The test then checks the
// marks MarkInsertedMove sets and the SAN that MoveToSan writes from them.
TEST(SanWriting, AMoveEnteredOnTheBoardGetsItsDisambiguationAndCheckMarks) {
    struct Case {
        const char* fen;
        std::int32_t from, to;
        std::int32_t marks;
        const char* written;
    };
    const Case cases[] = {
        {"7k/8/8/8/8/8/8/R4RK1 w - - 0 1", SqA1, SqD1, ShowFromFile, "Rad1"},      // rooks on one rank
        {"R7/7k/8/8/8/8/8/R3K3 w - - 0 1", SqA1, 51, ShowFromRank, "R1a4"},       // rooks on one file
        {"7k/8/8/8/8/8/8/1N2KN2 w - - 0 1", SqB1, 34, ShowFromFile, "Nbd2"},       // neither: the file
        {"7k/8/8/6N1/8/8/8/4K3 w - - 0 1", 67, 86, CheckMark, "Nf7+"},           // a knight check
        {"7k/8/8/8/8/8/8/R3K3 w - - 0 1", SqA1, 91, CheckMark, "Ra8+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        TNotation notation;
        ASSERT_EQ(notation.LoadGame(GameFromFen(c.fen, "*")), 0);
        // Starting from StartZug keeps every field the cases do not set, such as the castling
        // rights.
        TZug zug = notation.StartZug;
        zug.FromSquare = c.from;
        zug.ToSquare = c.to;
        // The captured piece is whatever stands on the target square before the move.
        zug.CapturedPiece = notation.CurrentBoard[c.to];
        // SideToMove holds the side to move after the move, so Black after these White moves.
        zug.SideToMove = Black;
        TBaum& node = *notation.NewNode(zug);
        // The board is saved so that MoveToSan runs on the same board MarkInsertedMove started
        // from.
        const TSchachbrett before = notation.CurrentBoard;
        notation.MarkInsertedMove(node);
        // In each case exactly one mark is expected: the origin file, the origin rank, or the
        // check mark.
        EXPECT_EQ(node.Zug.NodeMarks, c.marks);
        notation.CurrentBoard = before;
        // Export mode gives the English letters the expected strings use.
        notation.ExportMode = true;
        EXPECT_EQ(notation.MoveToSan(node.Zug), c.written);
    }
}

// Pawn moves lose their origin rank, but a capture keeps the file ("e2xd3" gives "exd3"). Piece
// moves keep the full origin and lose only the dash. Castling tokens pass unchanged.
TEST(SanReading, NormaliseMoveTokenDropsThePawnOriginAndSeparators) {
    const std::pair<const char*, const char*> cases[] = {
        {"e2-e4", "e4"}, {"e2xd3", "exd3"}, {"Ng1-f3", "Ng1f3"}, {"Nb1xc3", "Nb1xc3"}, {"O-O", "O-O"}, {"0-0-0", "0-0-0"},
    };
    for (const auto& [token, normalised] : cases) EXPECT_EQ(NormaliseMoveToken(token), normalised) << token;
}

TEST(MoveTexts, NumbersPrefixesAndCoordinatesFollowTheCursor) {
    TNotation notation;
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n\n1. e4 e5 *"), 0);
    std::string text, prefix = "unchanged";
    // Before any move the number text names the next move, "1.".
    notation.GetMoveNumberText(text);
    EXPECT_EQ(text, "1.");
    EXPECT_EQ(notation.GetNextMoveNumber(), 1);
    notation.StepForward(notation.RootLine->First);
    notation.GetMoveNumberText(text);
    // After White's move the prefix argument is left as it was.
    notation.GetBlackMoveNumberPrefix(prefix);
    EXPECT_EQ(text, "1...");
    EXPECT_EQ(prefix, "unchanged");
    notation.StepForward(notation.RootLine->First->Next);
    notation.GetMoveNumberText(text);
    // After Black's move the number text already names White's next move ("2."), while the prefix
    // gives the ellipsis of the move under the cursor.
    notation.GetBlackMoveNumberPrefix(prefix);
    EXPECT_EQ(text, "2.");
    EXPECT_EQ(prefix, "1...");
    EXPECT_EQ(notation.GetNextMoveNumber(), 2);
    // The current move text is Black's move alone, without a number.
    notation.GetCurrentMoveText(text);
    EXPECT_EQ(text, "e5");

    ASSERT_EQ(notation.LoadGame(GameFromFen("8/4P3/8/8/8/8/8/K6k w - - 0 1", "1. e8=N *")), 0);
    notation.GoToMainLineEnd();
    // Coordinates give the promotion piece as a lowercase letter after the target square.
    notation.GetCurrentMoveCoordinates(text);
    EXPECT_EQ(text, "e7e8n");
    notation.GetCurrentMoveText(text);
    // The move text carries White's number and uses the display letter for the promoted piece.
    EXPECT_EQ(text, "1.e8=C");
}

}  // namespace
