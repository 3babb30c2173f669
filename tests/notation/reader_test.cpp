/*
 * Tests TNotation::LoadGame: how movetext, comments, NAGs, glyphs and variations land in the move
 * tree, and how tags and a FEN set the start. They also cover which input is a reading error, what
 * is kept then, and whether GetPGN's output reads back. Most cases wrap movetext with Game, or
 * GameFromFen for a set-up position, and compare the main line as coordinate moves. A load returns
 * 0 on a clean read and -1 on a reading error. The error is described by ReadErrorDetail and
 * ReadErrorText and announced once through OnError.
 */
#include <gtest/gtest.h>

#include "notation/game/notation.h"
#include "notation_helpers.h"

namespace {

// The tag line matters: without one, LoadGame reads the text as an empty game, as the next test
// shows.
std::string Game(std::string_view movetext) { return "[Event \"x\"]\n\n" + std::string(movetext) + "\n"; }

TEST(LoadGame, TextWithoutATagLineGivesAnEmptyGame) {
    TNotation notation;
    // No moves are read, yet this is no error, and the header keeps its defaults.
    EXPECT_EQ(notation.LoadGame("1. e4 e5 *"), 0);
    EXPECT_EQ(notation.RootLine, nullptr);
    EXPECT_EQ(notation.Header.White, "N.N.");
    EXPECT_EQ(notation.LoadGame("   \r\n  "), 0);
}

TEST(LoadGame, CommentsGoToTheGameOrTheirMoveAndRepeatedOnesAreJoined) {
    TNotation notation;
    ASSERT_EQ(notation.LoadGame(Game("{Opening remarks} 1. e4 {good} e5 {best} {reply} *")), 0);
    // A comment before the first move goes to GameComment with a trailing blank; two comments on
    // one move are joined with " | ".
    EXPECT_EQ(notation.GameComment, "{Opening remarks} ");
    EXPECT_EQ(notation.RootLine->First->Comment, "{good}");
    EXPECT_EQ(notation.RootLine->First->Next->Comment, "{best} | {reply}");
    // Blanks just inside the braces go, line breaks become blanks.
    ASSERT_EQ(notation.LoadGame(Game("1. e4 { a long\ncomment } e5 {  two\r\n } *")), 0);
    EXPECT_EQ(notation.RootLine->First->Comment, "{a long comment}");
    EXPECT_EQ(notation.RootLine->First->Next->Comment, "{two}");
}

TEST(LoadGame, NagsSetTheAnnotationFieldsOfTheirMove) {
    TNotation notation;
    // $14 and $146 land in PositionNag and $140 in ExtraNag, while $998 and $999 show up as both
    // node marks on e5.
    ASSERT_EQ(notation.LoadGame(Game("1. e4 $1 $14 e5 $146 $998 $999 2. Nf3 $3 $2 $01 $140 *")), 0);
    const TZug& e4 = notation.RootLine->First->Zug;
    const TZug& e5 = notation.RootLine->First->Next->Zug;
    const TZug& nf3 = notation.RootLine->First->Next->Next->Zug;
    EXPECT_EQ(e4.MoveNag, 1);
    EXPECT_EQ(e4.PositionNag, 14);
    EXPECT_EQ(e5.PositionNag, 146);
    EXPECT_EQ(e5.NodeMarks & (MarkBegin | MarkEnd), MarkBegin | MarkEnd);
    // Stored MoveNag values are not always PGN numbers: as the next test shows, $2 is stored as 3,
    // so this 3 is the $2 read last.
    EXPECT_EQ(nf3.MoveNag, 3);  // $2 replaced $3; "$01" is not "$1"
    EXPECT_EQ(nf3.ExtraNag, 140);
}

TEST(LoadGame, SuffixGlyphsBecomeTheMoveGlyph) {
    TNotation notation;
    ASSERT_EQ(notation.LoadGame(Game("1. e4! e5? 2. Nf3!! Nc6?? 3. Bb5!? a6?! 4. Ba4+! *")), 0);
    // The stored codes swap PGN's 2 and 3: e5? is kept as 3 and Nf3!! as 2, yet GetPGN writes them
    // back as $2 and $3. A glyph after a check sign, as in Ba4+!, is read too.
    int expected[] = {1, 3, 2, 4, 5, 6, 1};
    PBaum node = notation.RootLine->First;
    for (const int nag : expected) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Zug.MoveNag, nag);
        node = node->Next;
    }
    // Written back, each glyph becomes a NAG after its move, and move numbers are joined to their
    // moves.
    EXPECT_EQ(MovetextOf(notation.GetPGN()), "1.e4 $1 e5 $2 2.Nf3 $3 Nc6 $4 3.Bb5 $5 a6 $6 4.Ba4+ $1 *\r\n");
}

TEST(LoadGame, VariationsHangOnTheMoveTheyReplaceAndNest) {
    TNotation notation;
    ASSERT_EQ(notation.LoadGame(Game("1. e4 e5 (1... c5 2. Nf3 (2. c3) d6) 2. Nf3 1-0")), 0);
    // c5 is an alternative to e5, so it hangs on e5's Variations with Prev pointing at e5, while
    // its own second move carries the nested c3.
    const PBaum e5 = notation.RootLine->First->Next;
    const PBaum c5 = e5->Variations->First;
    EXPECT_EQ(c5->Prev, e5);
    EXPECT_EQ(LineCoordinates(c5), "c7c5 g1f3 d7d6");
    EXPECT_EQ(LineCoordinates(c5->Next->Variations->First), "c2c3");
    EXPECT_EQ(MainLine(notation), "e2e4 e7e5 g1f3");

    // Two variations of one move are chained through NextLine in the order they were read.
    ASSERT_EQ(notation.LoadGame(Game("1. e4 (1. d4) (1. c4) 1... e5 *")), 0);
    const PBaum e4 = notation.RootLine->First;
    EXPECT_EQ(LineCoordinates(e4->Variations->First), "d2d4");
    EXPECT_EQ(LineCoordinates(e4->Variations->NextLine->First), "c2c4");
    EXPECT_EQ(MainLine(notation), "e2e4 e7e5");
}

// The writer and the layout walk variations recursively: nesting past a depth no game
// comes near is a reading error, and what was read is written without a crash.
TEST(LoadGame, VariationsNestedBeyondAGenerousDepthAreAReadingError) {
    // Builds "1. e4 " followed by depth copies of "(1. d4 " and then as many closing brackets.
    const auto nested = [](int depth) {
        std::string movetext = "1. e4 ";
        for (int level = 0; level < depth; ++level) movetext += "(1. d4 ";
        return movetext + std::string(static_cast<std::size_t>(depth), ')') + " *";
    };
    TNotation notation;
    // The limit lies between these depths: 400 levels read cleanly and write back nested, 10500 do
    // not.
    ASSERT_EQ(notation.LoadGame(Game(nested(400))), 0);
    EXPECT_NE(notation.GetPGN().find("(1.d4 (1.d4"), std::string::npos);
    EXPECT_NE(notation.LoadGame(Game(nested(10500))), 0);
    EXPECT_NE(notation.ReadErrorText().find("nested more than"), std::string::npos) << notation.ReadErrorText();
    EXPECT_FALSE(notation.GetPGN().empty());
}

// One movetext, the value LoadGame must return, and the main line it must leave in coordinates, ""
// for none.
struct MovetextCase {
    const char* name;
    const char* movetext;
    int result;
    const char* mainLine;
};

// A result of -1 marks a reading error after which the moves read before it remain. Stray closing
// and square brackets are skipped, and a semicolon comment swallows the "(1. d4" on its line.
TEST(LoadGame, MovetextRules) {
    const MovetextCase cases[] = {
        {"a result with a dash ends the game", "1. e4 e5 1/2-1/2", 0, "e2e4 e7e5"},
        {"moves without move numbers", "e4 e5 Nf3 *", 0, "e2e4 e7e5 g1f3"},
        {"coordinate moves", "g1f3 e7e5 *", 0, "g1f3 e7e5"},
        {"castling with zeros", "1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. 0-0 0-0 *", 0,
         "e2e4 e7e5 g1f3 g8f6 f1c4 f8c5 e1g1 e8g8"},
        {"an unmatched closing bracket", "1. e4 ) e5 *", 0, "e2e4 e7e5"},
        {"a comment glued to its move", "1. e4{good move}e5 *", 0, "e2e4 e7e5"},
        {"a variation glued to its move", "1. e4(1. d4)1... e5 *", 0, "e2e4 e7e5"},
        {"a NAG glued to its move", "1. e4$1 e5 *", 0, "e2e4 e7e5"},
        {"a semicolon comment runs to the end of the line", "1. e4 ; best by test (1. d4\n1... e5 *", 0, "e2e4 e7e5"},
        {"tabs separate like blanks", "1.\te4\te5\t*", 0, "e2e4 e7e5"},
        {"an unreadable move keeps the moves before it", "1. e4 e5 2. Nf6 Nc6 *", -1, "e2e4 e7e5"},
        {"a comment without its end", "1. e4 {open *", -1, "e2e4"},
        {"a comment without its end before the moves", "{open 1. e4 *", -1, ""},
        {"a variation before the first move", "1. (1. d4) e4 *", -1, ""},
        {"only a result", "*", 0, ""},
        {"a null move cannot be held", "1. e4 -- 2. d4 *", -1, "e2e4"},
        {"a tag line ends a game without result", "1. e4 e5\n[Event \"next\"]\n1. d4 *", 0, "e2e4 e7e5"},
        {"a stray bracket is skipped", "1. e4 [ e5 ] *", 0, "e2e4 e7e5"},
        {"an empty variation at the start of another", "1. e4 e5 ((1... d5) 1... c5) 2. Nf3 *", 0, "e2e4 e7e5 g1f3"},
        {"a move after an empty inner variation is still an alternative", "1. e4 e5 (() 2. Nf3) *", -1, "e2e4 e7e5"},
    };
    for (const MovetextCase& c : cases) {
        SCOPED_TRACE(c.name);
        TNotation notation;
        EXPECT_EQ(notation.LoadGame(Game(c.movetext)), c.result);
        EXPECT_EQ(MainLine(notation), c.mainLine);
        // Every load, clean or not, leaves the cursor at the start of the game.
        EXPECT_EQ(notation.CurrentNode, nullptr);
    }
}

// Nothing is dropped unnoticed: text after the result, or after a zero byte, is a reading
// error with the game kept as far as it reads. Blanks, zero bytes that pad the end, and
// the next game's tags are not.
TEST(LoadGame, TextAfterTheResultOrAZeroByteIsAReadingError) {
    using namespace std::string_literals;
    // movetext is a std::string and the zero-byte cases use the s suffix, because a plain string
    // literal would end at its first zero byte and drop what follows.
    struct Case {
        const char* name;
        std::string movetext;
        const char* mainLine;
        const char* detail;  // "" when the game reads without an error
    };
    // A lone dash reads as a result, so whatever follows it is text after the result. A result
    // inside a variation costs only that variation, and the main line goes on.
    const Case cases[] = {
        {"moves after \"*\"", "1. e4 e5 2. Nf3 Nc6 * 3. Bb5", "e2e4 e7e5 g1f3 b8c6", "text after the result \"*\""},
        {"moves after 1-0", "1. e4 e5 1-0 2. Nf3", "e2e4 e7e5", "text after the result \"1-0\""},
        {"moves after a draw", "1. e4 e5 1/2-1/2 2. Nf3 *", "e2e4 e7e5", "text after the result \"1/2-1/2\""},
        {"a move after comments after 0-1", "1. e4 e5 0-1 {on time} 2. Nf3", "e2e4 e7e5", "text after the result \"0-1\""},
        {"a result inside a variation", "1. e4 e5 (1... c5 1-0) 2. Nf3 *", "e2e4 e7e5 g1f3",
         "text after the result \"1-0\"; the variation holding it was dropped"},
        {"a stray dash", "1. e4 - e5 *", "e2e4", "text after the result \"-\""},
        {"a result before any move", "1-0 1. e4 e5", "", "text after the result \"1-0\""},
        {"tags on the result's line", "1. e4 1-0 [Event \"y\"]", "e2e4", "text after the result \"1-0\""},
        {"moves after a zero byte", "1. e4 e5 2. Nf3 \0 Nc6 3. Bb5 *"s, "e2e4 e7e5 g1f3", "text after a zero byte"},
        {"a result after a zero byte", "1. e4 *\0\n1-0"s, "e2e4", "text after a zero byte"},
        {"blanks after the result", "1. e4 e5 1-0 \r\n\t \n", "e2e4 e7e5", ""},
        {"an unclosed comment after the result", "1. e4 e5 1-0 {on time", "e2e4 e7e5", "comment without its closing \"}\""},
        {"the next game's tags", "1. e4 e5 1-0\n\n  [Site \"next\"]\n1. d4 *", "e2e4 e7e5", ""},
        {"zero bytes padding the end", "1. e4 e5 *\n\0\0\0\n\0"s, "e2e4 e7e5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNotation notation;
        // An empty detail means a clean read; any other detail means a return of -1.
        EXPECT_EQ(notation.LoadGame(Game(c.movetext)), *c.detail ? -1 : 0);
        EXPECT_EQ(MainLine(notation), c.mainLine);
        // ReadErrorDetail holds only the detail; ReadErrorText adds the "Error reading moves: "
        // prefix, as the next test checks.
        EXPECT_EQ(notation.ReadErrorDetail, c.detail);
    }
    // Comments after the result, as programs write their closing remark, are kept on the
    // last move, or on the game when it has none.
    TNotation notation;
    ASSERT_EQ(notation.LoadGame(Game("1. e4 e5 0-1 {on time}\n; adjudicated\n\n[Event \"next\"]\n1. d4 *")), 0);
    // The brace comment and the semicolon comment are joined on e5 but written back as two
    // separate brace comments.
    EXPECT_EQ(notation.RootLine->First->Next->Comment, "{on time} | {adjudicated}");
    EXPECT_EQ(MovetextOf(notation.GetPGN()), "1.e4 e5 {on time} {adjudicated} *\r\n");
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n[Result \"1-0\"]\n\n{before} 1-0 {after}\n"), 0);
    // With no moves, both comments go to GameComment, joined with no separator and ended by a
    // blank.
    EXPECT_EQ(notation.GameComment, "{before}{after} ");
}

// Every move is checked: one that leaves its own king attacked stops the reading there.
TEST(LoadGame, AMoveThatLeavesItsKingInCheckIsAReadingError) {
    struct Case {
        const char* name;
        std::string game;
        const char* mainLine;
        const char* detail;
    };
    // Each case must stop at the illegal move and keep those before it. The late en-passant
    // capture is not found as a move at all, so it is reported as unreadable rather than as
    // leaving the king in check.
    const Case cases[] = {
        {"a pinned knight moves", Game("1. e4 e5 2. d4 Bb4+ 3. Nc3 Nc6 4. Nd5 *"), "e2e4 e7e5 d2d4 f8b4 b1c3 b8c6",
         "the move \"Nd5\" leaves its king in check"},
        {"the king steps into check", GameFromFen("4k3/8/8/8/8/8/3r4/4K3 w - - 0 1", "1. Kd1 *"), "",
         "the move \"Kd1\" leaves its king in check"},
        {"a move ignores check", Game("1. e4 e5 2. Nf3 d6 3. Bb5+ Nf6 *"), "e2e4 e7e5 g1f3 d7d6 f1b5",
         "the move \"Nf6\" leaves its king in check"},
        {"an en-passant capture that answers a pin", GameFromFen("8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1", "1. bxc6 *"), "",
         "the move \"bxc6\" leaves its king in check"},
        {"castling through an attacked square", GameFromFen("4kr2/8/8/8/8/8/8/4K2R w K - 0 1", "1. O-O *"), "",
         "the move \"O-O\" leaves its king in check"},
        {"castling out of check", GameFromFen("4k3/8/8/8/8/8/8/r3K2R w K - 0 1", "1. O-O *"), "",
         "the move \"O-O\" leaves its king in check"},
        {"castling into check", GameFromFen("2r1k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "1. O-O-O *"), "",
         "the move \"O-O-O\" leaves its king in check"},
        {"a discovered check ignored", GameFromFen("4k3/7p/8/8/8/8/4N3/4R1K1 w - - 0 1", "1. Nc3 h6 *"), "e2c3",
         "the move \"h6\" leaves its king in check"},
        {"a pawn's check ignored", GameFromFen("4k3/7p/3P4/8/8/8/8/6K1 w - - 0 1", "1. d7+ h6 *"), "d6d7",
         "the move \"h6\" leaves its king in check"},
        {"a check ignored behind a variation", Game("1. e4 f6 2. Qh5+ (2. d4 Nc6) Nc6 *"), "e2e4 f7f6 d1h5",
         "the move \"Nc6\" leaves its king in check"},
        {"castling without the right", GameFromFen("4k3/8/8/8/8/8/8/4K2R w - - 0 1", "1. O-O *"), "",
         "the move \"O-O\" has no castling right"},
        {"Chess960 castling without the right",
         GameFromFen("bnrkqbrn/pppppppp/8/8/8/8/PPPPPPPP/BNRKQBRN w - - 0 1", "1. e4 e5 2. Qe2 Qe7 3. g3 g6 4. Bg2 Bg7 5. O-O *"),
         "e2e4 e7e5 e1e2 e8e7 g2g3 g7g6 f1g2 f8g7", "the move \"O-O\" has no castling right"},
        {"an en-passant capture a move too late",
         Game("1. e4 d5 2. e5 f5 3. Nf3 Nc6 4. exf6 *"), "e2e4 d7d5 e4e5 f7f5 g1f3 b8c6",
         "cannot read the move \"exf6\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNotation notation;
        EXPECT_EQ(notation.LoadGame(c.game), -1);
        EXPECT_EQ(MainLine(notation), c.mainLine);
        EXPECT_EQ(notation.ReadErrorText(), std::string("Error reading moves: ") + c.detail);
    }
    // The same moves where they are legal.
    TNotation notation;
    // The same Chess960 array with rook-file rights Gg lets both sides castle, and an en-passant
    // capture right after the double step reads.
    EXPECT_EQ(notation.LoadGame(GameFromFen("bnrkqbrn/pppppppp/8/8/8/8/PPPPPPPP/BNRKQBRN w Gg - 0 1",
                                            "1. e4 e5 2. Qe2 Qe7 3. g3 g6 4. Bg2 Bg7 5. O-O O-O *")),
              0);
    EXPECT_EQ(notation.LoadGame(Game("1. e4 d5 2. e5 f5 3. exf6 Nxf6 4. Nf3 e6 5. Bb5+ c6 6. O-O *")), 0);
    EXPECT_EQ(notation.LoadGame(GameFromFen("8/8/8/1Pp4r/K7/8/8/4k3 w - c6 0 1", "1. bxc6 *")), 0);
    // Only the squares the king crosses must be safe: b1 may be attacked.
    EXPECT_EQ(notation.LoadGame(GameFromFen("1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "1. O-O-O *")), 0);
    EXPECT_EQ(notation.LoadGame(GameFromFen("1k6/1p6/8/8/8/1Q6/8/4K3 b - - 0 1", "1... b6 2. Qxb6+ Kc8 *")), 0);
    EXPECT_EQ(notation.LoadGame(Game("1. e4 f6 2. Qh5+ (2. d4 Nc6 3. Qh5+ (3. Nf3 Nb4) g6) g6 *")), 0);
    // After castling on either side the king and rook are found on their new squares.
    EXPECT_EQ(notation.LoadGame(Game("1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Nf6 5. Re1 O-O 6. Kh1 Re8 *")), 0);
    EXPECT_EQ(notation.LoadGame(Game("1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. Qd2 Qd7 5. O-O-O O-O-O 6. Kb1 Kb8 "
                                     "7. Rc1 Rc8 *")),
              0);
}

// A reading error inside a variation costs only that variation: written back, the game
// keeps its main line to the end.
TEST(LoadGame, AVariationWithAReadingErrorIsDroppedAndTheGameReadOn) {
    struct Case {
        const char* name;
        const char* movetext;
        const char* mainLine;
        const char* variation;  // of e5, "" when it has none
    };
    // Each case returns -1 with a single OnError call, and only the bad variation is gone.
    // Skipping a dropped part looks past comments, so the ")" inside "{a ) here}" does not end it.
    // In the inner-of-two case, only the nested (2. Qxf7) goes; the outer line stays without
    // variations.
    const Case cases[] = {
        {"an unreadable move", "1. e4 e5 (1... c5 2. Nf6 Nc6) 2. Nf3 Nc6 *", "e2e4 e7e5 g1f3 b8c6", ""},
        {"an illegal move", "1. e4 e5 (1... f6 2. Qh5 Nc6) 2. Nf3 Nc6 *", "e2e4 e7e5 g1f3 b8c6", ""},
        {"brackets in a comment of the dropped part", "1. e4 e5 (1... c5 2. Nf6 {a ) here} (2. c3) Nc6) 2. Nf3 *",
         "e2e4 e7e5 g1f3", ""},
        {"only the inner of two variations", "1. e4 e5 (1... c5 2. Nf3 (2. Qxf7) d6) 2. Nf3 *", "e2e4 e7e5 g1f3",
         "c7c5 g1f3 d7d6"},
        {"a variation that is never closed", "1. e4 e5 (1... c5 2. Nf6", "e2e4 e7e5", ""},
        {"a null move", "1. e4 e5 (1... c5 --) 2. Nf3 *", "e2e4 e7e5 g1f3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNotation notation;
        std::vector<std::string> errors;
        notation.OnError = [&](TNotation&, const std::string& message) { errors.push_back(message); };
        EXPECT_EQ(notation.LoadGame(Game(c.movetext)), -1);
        EXPECT_EQ(errors, std::vector<std::string>{"Error reading moves."});
        EXPECT_NE(notation.ReadErrorText().find("; the variation holding it was dropped"), std::string::npos)
            << notation.ReadErrorText();
        EXPECT_EQ(MainLine(notation), c.mainLine);
        const PBaum e5 = notation.RootLine->First->Next;
        EXPECT_EQ(e5->Variations ? LineCoordinates(e5->Variations->First) : std::string(), c.variation);
        if (*c.variation) {
            EXPECT_EQ(e5->Variations->First->Next->Variations, nullptr);
        }
        TNotation reread;
        // Written back and read again, the game has no error left and the same main line.
        EXPECT_EQ(reread.LoadGame(notation.GetPGN()), 0);
        EXPECT_EQ(MainLine(reread), c.mainLine);
    }
    // A second variation of the same move stays.
    TNotation notation;
    // Dropping the middle variation keeps its neighbours linked: d5's line is followed directly by
    // e6's.
    EXPECT_EQ(notation.LoadGame(Game("1. e4 e5 (1... d5) (1... c5 2. Nf6) (1... e6) 2. Nf3 *")), -1);
    const PMoveLine lines = notation.RootLine->First->Next->Variations;
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(LineCoordinates(lines->First), "d7d5");
    ASSERT_NE(lines->NextLine, nullptr);
    EXPECT_EQ(LineCoordinates(lines->NextLine->First), "e7e6");
    EXPECT_EQ(lines->NextLine->NextLine, nullptr);
    EXPECT_EQ(MainLine(notation), "e2e4 e7e5 g1f3");
}

TEST(LoadGame, GluedCommentsVariationsAndLineCommentsAreKept) {
    TNotation notation;
    // A semicolon comment is stored in braces, without its leading blank.
    ASSERT_EQ(notation.LoadGame(Game("1. e4{good move}(1. d4{also}) e5 ; solid\n2. Nf3 *")), 0);
    const PBaum e4 = notation.RootLine->First;
    EXPECT_EQ(e4->Comment, "{good move}");
    EXPECT_EQ(e4->Variations->First->Comment, "{also}");
    EXPECT_EQ(e4->Next->Comment, "{solid}");
}

TEST(LoadGame, EscapeLinesAreSkippedAndTheTagSectionMayHoldBlankLinesOrMoves) {
    TNotation notation;
    // A line starting with % is skipped whole, so c5 never reaches the tree.
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n\n1. e4\n% 1... c5 is skipped\ne5 *\n"), 0);
    EXPECT_EQ(MainLine(notation), "e2e4 e7e5");

    // A byte-order mark, CRLF line ends and a blank line between tags still leave every tag read.
    ASSERT_EQ(notation.LoadGame("\xEF\xBB\xBF[Event \"x\"]\r\n\r\n[White \"Alba\"]\r\n[Black \"Brun\"]\r\n\r\n1. d4 *\r\n"), 0);
    EXPECT_EQ(notation.Header.White, "Alba");
    EXPECT_EQ(notation.Header.Black, "Brun");
    EXPECT_EQ(MainLine(notation), "d2d4");

    // Tags and moves may share one line with no blank line between them.
    ASSERT_EQ(notation.LoadGame("[Result \"1-0\"][White \"Alba\"] e4 1-0"), 0);
    EXPECT_EQ(notation.Header.Result, "1-0");
    EXPECT_EQ(notation.Header.White, "Alba");
    EXPECT_EQ(MainLine(notation), "e2e4");
}

TEST(LoadGame, OtherTagsAreKeptSortedAndOnce) {
    TNotation notation;
    // Tags outside the known header fields are kept as their full text, sorted, and the exact
    // duplicate is dropped.
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n[Zeta \"1\"]\n[Alpha \"2\"]\n[Zeta \"1\"]\n\n*"), 0);
    EXPECT_EQ(notation.OtherTagsList, (std::vector<std::string>{"[Alpha \"2\"]", "[Zeta \"1\"]"}));
}

TEST(LoadGame, AReadingErrorIsReportedOnceAndTheGameStaysAtItsStart) {
    TNotation notation;
    std::vector<std::string> errors;
    int moveChanges = 0;
    notation.OnError = [&](TNotation&, const std::string& message) { errors.push_back(message); };
    notation.OnMoveChange = [&](TNotation&, const TZug&, const TSchachbrett&, bool) { ++moveChanges; };
    EXPECT_EQ(notation.LoadGame(Game("1. e4 e5 2. Ke3 *")), -1);
    EXPECT_EQ(errors, std::vector<std::string>{"Error reading moves."});
    // The failed load still announces one move change, as the cursor goes back to the start
    // position.
    EXPECT_EQ(moveChanges, 1);
    EXPECT_EQ(notation.CurrentBoard, notation.StartPosition);
    EXPECT_EQ(notation.ReadErrorText(), "Error reading moves: cannot read the move \"Ke3\"");
    notation.English = false;
    errors.clear();
    notation.LoadGame(Game("1. e4 e5 2. Ke3 *"));
    // With English false, the same error is announced in German.
    EXPECT_EQ(errors, std::vector<std::string>{"Beim Einlesen der Züge ist ein Fehler aufgetreten."});
}

TEST(LoadGame, AFenTagSetsTheStartAndRookFileCastlingRightsAreNotTakenForTheSide) {
    TNotation notation;
    // Castling rights by rook files: the "b" must not make Black the side to move.
    const std::string fen = "nrkbbqrn/pppppppp/8/8/8/8/PPPPPPPP/NRKBBQRN w GBgb - 0 9";
    // In "GBgb" the letters name rook files, so the b is not the side to move. O-O then appears as
    // the king going from c1 to g1, with the g1 rook ending on f1.
    ASSERT_EQ(notation.LoadGame(GameFromFen(fen, "9. e4 e5 10. Bf3 Bf6 11. d3 d6 12. Bd2 Bd7 13. Qe2 Qe7 14. O-O *")), 0);
    EXPECT_EQ(notation.StartMoveNumber, 9);
    EXPECT_EQ(notation.StartZug.SideToMove, White);
    EXPECT_TRUE(notation.FischerInfo.Active);
    EXPECT_EQ(notation.FischerInfo.WhiteRookKingSide, 27);  // g1
    EXPECT_EQ(MainLine(notation), "e2e4 e7e5 d1f3 d8f6 d2d3 d7d6 e1d2 e8d7 f1e2 f8e7 c1g1");
    notation.GoToMainLineEnd();
    EXPECT_EQ(notation.CurrentBoard[27], King);  // g1
    EXPECT_EQ(notation.CurrentBoard[26], Rook);  // f1
    EXPECT_EQ(notation.CurrentBoard[22], Rook);  // b1 untouched
}

TEST(LoadGame, CastlingRightsFollowTheMovesOfKingsAndRooks) {
    TNotation notation;
    // Rg1 takes White's king-side right and Rg8 Black's, and Rh1 moving the rook back does not
    // restore it. Kd8 takes Black's last right, leaving only CastleWhiteQueen. rights[2] is the
    // third ply, Rg1.
    ASSERT_EQ(notation.LoadGame(Game("1. Nf3 Nf6 2. Rg1 Rg8 3. Rh1 d6 4. d3 Bd7 5. Nc3 Nc6 6. Be3 Qc8 7. Qd2 Kd8 *")), 0);
    std::vector<int> rights;
    for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next) rights.push_back(node->Zug.CastlingRights);
    EXPECT_EQ(rights[2], CastleWhiteQueen | CastleBlackKing | CastleBlackQueen);
    EXPECT_EQ(rights[3], CastleWhiteQueen | CastleBlackQueen);
    EXPECT_EQ(rights.back(), CastleWhiteQueen);

    // A rook taken at home takes its right along; a right the start cannot hold (no rook
    // on h1) is gone from the first move on.
    ASSERT_EQ(notation.LoadGame(GameFromFen("r3k2r/8/8/8/8/8/6B1/R3K3 w KQkq - 0 1", "1. Bxa8 Kd7 *")), 0);
    // Bxa8 takes Black's queen-side right with the rook; White's king-side right is gone from the
    // first move, since h1 holds no rook. Kd7 then removes Black's king-side right.
    EXPECT_EQ(notation.RootLine->First->Zug.CastlingRights, CastleWhiteQueen | CastleBlackKing);
    EXPECT_EQ(notation.RootLine->First->Next->Zug.CastlingRights, CastleWhiteQueen);
}

TEST(LoadGame, EveryCutOfARichGameLoadsWithoutHarmAndWritesReadableText) {
    const std::string game =
        "[Event \"x\"]\n[FEN \"r3kb1r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3KB1R w KQkq - 0 8\"]\n\n"
        "{Start} 8. dxe5 $1 {takes} (8. a3 Bd6 (8... Be7 $6) 9. Bd3 ; plan\n dxe4) 8... Nxe4 $14 9. Qd3 O-O-O!? "
        "10. Nxe4 dxe4 11. Qxd7+ Rxd7 12. Ng5 $998 Nxe5 $999 13. Nxe4 Bb4+ $146 14. c3 Nd3+ 15. Bxd3 Rxd3 "
        "16. cxb4 Re8 *";
    TNotation notation, copy;
    ASSERT_EQ(notation.LoadGame(game), 0);
    // Moves 8 to 16 for both sides make 18 plies.
    EXPECT_EQ(notation.MainLineLength(), 18);
    // Every prefix of the text, the empty one included, must load without harm, and what it writes
    // must read back to the same main line.
    for (std::size_t cut = 0; cut <= game.size(); ++cut) {
        notation.LoadGame(std::string_view(game).substr(0, cut));
        const std::string written = notation.GetPGN();
        copy.LoadGame(written);
        EXPECT_EQ(MainLine(copy), MainLine(notation)) << "cut at " << cut;
    }
}

TEST(LoadGame, EveryLoadReportsWhetherTheStartIsAChess960Array) {
    TNotation notation;
    std::vector<bool> reports;
    // OnFischerInfo fires on every load: false for the standard array, true for the qnbrkbnr
    // start, whose rook and king squares then sit in FischerInfo.
    notation.OnFischerInfo = [&](TNotation&, const TFischerInfo& info) { reports.push_back(info.Active); };
    notation.LoadGame(Game("1. e4 *"));
    notation.LoadGame(GameFromFen("qnbrkbnr/pppppppp/8/8/8/8/PPPPPPPP/QNBRKBNR w KQkq - 0 1", "1. d4 *"));
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_EQ(notation.FischerInfo.WhiteRookQueenSide, SqD1);
    EXPECT_EQ(notation.FischerInfo.BlackKingSquare, SqE8);
}

}  // namespace
