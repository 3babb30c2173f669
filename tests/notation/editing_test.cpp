// Editing a game's tree: cutting, promoting and deleting variations, comments, glyphs,
// and moves played on the board going into the game.
#include <gtest/gtest.h>

#include "notation/game/notation.h"
#include "notation_helpers.h"
#include "rules/apply_move.h"
#include "rules/squares.h"

namespace {

std::string Game(std::string_view movetext) { return "[Event \"t\"]\n\n" + std::string(movetext); }

// The node reached from the first main-line move by a path: digits step along the line,
// letters enter the n-th variation of the node reached ("2a1": third move, first
// variation, its second move).
PBaum NodeAt(TNotation& n, const std::string& path) {
    PBaum node = n.RootLine->First;
    std::string steps = path;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const char c = steps[i];
        if (c >= '0' && c <= '9') {
            for (int k = 0; k < c - '0'; ++k) node = node->Next;
        } else {
            PMoveLine line = node->Variations;
            for (int k = 0; k < c - 'a'; ++k) line = line->NextLine;
            node = line->First;
        }
    }
    return node;
}

void GoTo(TNotation& n, PBaum node) {
    n.CurrentNode = node;
    n.Relayout();  // brings the board in line with the cursor
}

// The written movetext with line ends and runs of blanks as single blanks.
std::string Movetext(TNotation& n) {
    std::string squeezed;
    for (const char c : MovetextOf(n.GetPGN())) {
        const bool blank = c == ' ' || c == '\r' || c == '\n';
        if (blank && (squeezed.empty() || squeezed.back() == ' ')) continue;
        squeezed += blank ? ' ' : c;
    }
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    return squeezed;
}

// The record the board makes for a move given in coordinates ("g1f3", "e7e8n").
TZug BoardMove(const TNotation& n, std::string_view coordinates) {
    TSchachbrett board = n.CurrentBoard;
    TZug zug = n.CurrentZug;
    const std::int32_t promotion = coordinates.size() > 4 ? (coordinates[4] == 'n' ? Knight : Queen) : 0;
    ApplyMove(board, zug, SquareFromName(coordinates.substr(0, 2)), SquareFromName(coordinates.substr(2, 2)), promotion,
              &n.FischerInfo);
    return zug;
}

TEST(Editing, CutMovesBeforeAWhiteMoveMakesItsPositionTheStart) {
    TNotation n;
    ASSERT_EQ(n.LoadGame(Game("1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 3. Bb5 a6 *")), 0);
    GoTo(n, NodeAt(n, "2"));  // 2. Nf3
    ASSERT_TRUE(n.CutMoves(false));
    EXPECT_EQ(n.StartMoveNumber, 2);
    EXPECT_EQ(n.StartZug.SideToMove, Black);
    EXPECT_EQ(MainLine(n), "b8c6 f1b5 a7a6");
    EXPECT_EQ(n.CurrentNode, nullptr);
    EXPECT_TRUE(n.Modified);
    EXPECT_NE(Movetext(n).find("2...Nc6 3.Bb5 a6"), std::string::npos) << Movetext(n);
    // Read back from its FEN, the game is the same.
    TNotation copy;
    ASSERT_EQ(copy.LoadGame(n.GetPGN()), 0);
    EXPECT_EQ(MainLine(copy), "b8c6 f1b5 a7a6");

    ASSERT_EQ(n.LoadGame(Game("1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 *")), 0);
    GoTo(n, NodeAt(n, "2a1"));  // in a variation nothing is cut
    EXPECT_FALSE(n.CutMoves(false));
    GoTo(n, NodeAt(n, "1"));
    ASSERT_TRUE(n.CutMoves(true));
    EXPECT_EQ(MainLine(n), "e2e4 e7e5");
}

TEST(Editing, PromoteAndDeleteVariations) {
    const struct {
        const char* what;
        const char* game;
        const char* cursor;
        bool promote;
        const char* movetext;
        const char* current;  // coordinates of the current move afterwards, "" for the start
    } cases[] = {
        {"promote from a variation's second move", "1. e4 e5 2. Nf3 (2. f4 exf4 3. Nf3) 2... Nc6 *", "2a1", true,
         "1.e4 e5 2.f4 (2.Nf3 Nc6) 2...exf4 3.Nf3 *", "e5f4"},
        {"delete one of three variations", "1. e4 (1. d4 d5) (1. c4 c5) (1. Nf3 Nf6) 1... e5 *", "0b1", false,
         "1.e4 (1.d4 d5) (1.Nf3 Nf6) 1...e5 *", ""},
        {"delete a nested variation from its first move", "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) 2... d6) 2. Nf3 *",
         "1a1a", false, "1.e4 e5 (1...c5 2.Nf3 d6) 2.Nf3 *", "c7c5"},
    };
    for (const auto& c : cases) {
        TNotation n;
        ASSERT_EQ(n.LoadGame(Game(c.game)), 0) << c.what;
        GoTo(n, NodeAt(n, c.cursor));
        ASSERT_TRUE(c.promote ? n.PromoteVariation() : n.DeleteVariation()) << c.what;
        EXPECT_EQ(Movetext(n), std::string(c.movetext)) << c.what;
        std::string current;
        n.GetCurrentMoveCoordinates(current);
        EXPECT_EQ(n.CurrentNode ? MoveCoordinates(n.CurrentNode->Zug) : "", c.current) << c.what;
    }
}

TEST(Editing, DeleteAllVariationsAndCommentsKeepTheMainLine) {
    TNotation n;
    ASSERT_EQ(n.LoadGame(Game("{Game} 1. e4 {good} (1. d4) (1. c4 (1. Nf3 {x}) c5) (1. b3) 1... e5 {ok} 2. Nf3 *")), 0);
    n.DeleteAllComments();
    EXPECT_TRUE(n.Modified);
    EXPECT_EQ(Movetext(n), "{Game} 1.e4 (1.d4) (1.c4 (1.Nf3) 1...c5) (1.b3) 1...e5 2.Nf3 *");
    GoTo(n, NodeAt(n, "0c"));  // the cursor in a variation that goes goes to the start
    n.DeleteAllVariations();
    EXPECT_EQ(Movetext(n), "{Game} 1.e4 e5 2.Nf3 *");
    EXPECT_EQ(n.CurrentNode, nullptr);
}

TEST(Editing, CommentGlyphAndPositionCodeRules) {
    TNotation n;
    ASSERT_EQ(n.LoadGame(Game("1. e4 {Good move} e5 *")), 0);
    GoTo(n, NodeAt(n, "0"));
    std::string text;
    n.GetComment(text);
    EXPECT_EQ(text, "Good move");
    for (const std::string typed : {"Good{x}\nmove", "Good{x}\r\nmove", "Good{x}\rmove"}) {
        n.SetComment(typed);
        EXPECT_EQ(n.CurrentNode->Comment, "{Goodx move}");
    }
    n.SetComment("");
    EXPECT_EQ(n.CurrentNode->Comment, "");

    n.SetMoveGlyph("!?");
    EXPECT_EQ(n.CurrentNode->Zug.MoveNag, 5);
    EXPECT_NE(n.NotationText.find("e4!?"), std::string::npos) << n.NotationText;
    n.SetMoveGlyph("");
    EXPECT_EQ(n.CurrentNode->Zug.MoveNag, 0);

    n.SetPositionNag(14);
    n.SetPositionNag(140);
    EXPECT_EQ(n.CurrentNode->Zug.ExtraNag, 140);
    EXPECT_EQ(n.CurrentNode->Zug.PositionNag, 14);
    n.SetPositionNag(0);
    EXPECT_EQ(n.CurrentNode->Zug.PositionNag, 0);
    EXPECT_EQ(n.CurrentNode->Zug.ExtraNag, 140);
}

struct InsertLog {
    std::vector<std::string> rows;
    int moveChanges = 0, repetitions = 0, fiftyMoves = 0;
};

void Answer(TNotation& n, InsertLog& log, TInsertChoice choice) {
    n.OnInsertChoice = [&log, choice](const std::vector<std::string>& rows) {
        log.rows = rows;
        return choice;
    };
    n.OnMoveChange = [&log](TNotation&, const TZug&, const TSchachbrett&, bool) { ++log.moveChanges; };
    n.On3Repetition = [&log](TNotation&) { ++log.repetitions; };
    n.On50MovesRule = [&log](TNotation&) { ++log.fiftyMoves; };
}

TEST(MoveInsertion, AtTheEndInFrontAndOverwrite) {
    const struct {
        const char* what;
        const char* game;
        const char* cursor;  // "" for the start
        const char* move;
        TInsertChoice choice;
        bool inserted;
        const char* movetext;
        std::vector<std::string> rows;
    } cases[] = {
        {"at the end, no dialog", "1. e4 e5 *", "1", "g1f3", TInsertChoice::Cancel, true, "1.e4 e5 2.Nf3 *", {}},
        {"from the start, new variation", "1. e4 (1. d4) e5 *", "", "c2c4", TInsertChoice::NewVariation, true,
         "1.e4 (1.d4) (1.c4) 1...e5 *", {"A) 1.e4", "B) 1.d4"}},
        {"from the start, cancel", "1. e4 e5 *", "", "d2d4", TInsertChoice::Cancel, false, "1.e4 e5 *", {"A) 1.e4"}},
        {"overwrite from the middle", "1. e4 e5 2. Nf3 (2. f4) 2... Nc6 *", "1", "b1c3", TInsertChoice::Overwrite, true,
         "1.e4 e5 2.Nc3 *", {"A) 2.Nf3", "B) 2.f4"}},
        {"replace keeps the later move", "1. e4 e5 2. Nf3 *", "0", "e7e6", TInsertChoice::Replace, true,
         "1.e4 e6 2.Nf3 *", {"A) 1...e5"}},
        {"replace moves the displaced piece", "1. Nf3 d5 2. Ng5 *", "", "g1h3", TInsertChoice::Replace, true,
         "1.Nh3 d5 2.Ng5 *", {"A) 1.Nf3"}},
        {"replace refused when a later move becomes illegal", "1. e4 e5 2. Bc4 *", "", "d2d4", TInsertChoice::Replace,
         false, "1.e4 e5 2.Bc4 *", {"A) 1.e4"}},
        {"replace changes a later capture", "1. e4 d5 2. exd5 Qxd5 *", "2", "c7c6", TInsertChoice::Replace, true,
         "1.e4 d5 2.exd5 c6 *", {"A) 2...Qxd5"}},
    };
    for (const auto& c : cases) {
        TNotation n;
        ASSERT_EQ(n.LoadGame(Game(c.game)), 0) << c.what;
        GoTo(n, std::string(c.cursor).empty() ? nullptr : NodeAt(n, c.cursor));
        InsertLog log;
        Answer(n, log, c.choice);
        EXPECT_EQ(n.AddMove(BoardMove(n, c.move)), c.inserted) << c.what;
        EXPECT_EQ(Movetext(n), std::string(c.movetext)) << c.what;
        EXPECT_EQ(log.rows, c.rows) << c.what;
        EXPECT_EQ(log.moveChanges, c.inserted ? 0 : 1) << c.what;
        EXPECT_EQ(n.Modified, c.inserted) << c.what;
    }
}

// After a replacement the later moves are played anew: a capture that no longer takes
// anything is a plain move (stepping back brings back no ghost pawn), a plain move that
// now takes something is a capture, and a move whose piece is gone is refused.
TEST(MoveInsertion, AReplacementRecomputesTheLaterMoves) {
    const struct {
        const char* game;
        const char* cursor;
        const char* move;
        bool kept;
        const char* movetext;
    } cases[] = {
        {"1. e4 e5 2. Nf3 d6 3. Nxe5 *", "0", "e7e6", true, "1.e4 e6 2.Nf3 d6 3.Ne5 *"},
        {"1. e4 e6 2. Nf3 d6 3. Ne5 *", "0", "e7e5", true, "1.e4 e5 2.Nf3 d6 3.Nxe5 *"},
        {"1. e4 d5 2. exd5 Nf6 3. Nc3 Nxd5 *", "2", "g8h6", false, "1.e4 d5 2.exd5 Nf6 3.Nc3 Nxd5 *"},
    };
    for (const auto& c : cases) {
        TNotation n;
        ASSERT_EQ(n.LoadGame(Game(c.game)), 0);
        GoTo(n, NodeAt(n, c.cursor));
        InsertLog log;
        Answer(n, log, TInsertChoice::Replace);
        EXPECT_EQ(n.AddMove(BoardMove(n, c.move)), c.kept) << c.game;
        EXPECT_EQ(Movetext(n), std::string(c.movetext)) << c.game;
        // Stepping back from the end of the game gives the start position again.
        n.GoToMainLineEnd();
        while (n.CurrentNode != nullptr) n.StepBack();
        for (std::int32_t square = 0; square < 120; ++square)
            ASSERT_EQ(n.CurrentBoard[square], StartBoard[square]) << c.game << " square " << square;
    }
}

TEST(MoveInsertion, RepetitionAndFiftyMoves) {
    TNotation n;
    ASSERT_EQ(n.LoadGame(Game("1. e4 e5 *")), 0);
    GoTo(n, NodeAt(n, "1"));
    InsertLog log;
    Answer(n, log, TInsertChoice::Cancel);
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    int knightMoves = 0;
    while (log.repetitions == 0 && knightMoves < 12) ASSERT_TRUE(n.AddMove(BoardMove(n, cycle[knightMoves++ % 4])));
    // The position after 3. Nf3 stood after 1. Nf3 and 2. Nf3 (the one after 1...e5
    // follows a pawn move and is not compared): the third time is the ninth knight move.
    EXPECT_EQ(knightMoves, 9);


    // White's king walks, then its rook snakes over files a to f: no white placement comes
    // back, so no position repeats, and none of the 100 half-moves is irreversible.
    std::vector<std::string> white = {"h1h2", "h2h3", "h3h4", "h4h5", "h5h6", "h6g6", "g6g5", "g5g4", "g4g3"};
    std::string rook = "a1";
    for (char file = 'a'; file <= 'f'; ++file) {
        const bool up = (file - 'a') % 2 == 0;
        for (int step = 0; step < 7; ++step) {
            std::string next = std::string(1, file) + char(up ? '1' + step : '7' - step);
            if (next != rook) white.push_back(rook + next);
            rook = next;
        }
    }
    ASSERT_EQ(white.size(), 50u);
    TNotation quiet;
    ASSERT_EQ(quiet.LoadGame("[Event \"t\"]\n[FEN \"7k/8/8/8/8/8/8/R6K w - - 0 1\"]\n[SetUp \"1\"]\n\n*"), 0);
    InsertLog fifty;
    Answer(quiet, fifty, TInsertChoice::Cancel);
    for (std::size_t i = 0; i < white.size(); ++i) {
        ASSERT_TRUE(quiet.AddMove(BoardMove(quiet, white[i]))) << white[i];
        EXPECT_EQ(fifty.fiftyMoves, 0) << i;
        ASSERT_TRUE(quiet.AddMove(BoardMove(quiet, i % 2 == 0 ? "h8g8" : "g8h8"))) << i;
    }
    EXPECT_EQ(fifty.fiftyMoves, 1);
    EXPECT_EQ(fifty.repetitions, 0);
}

TEST(MoveInsertion, AMoveBesideAPinnedTwinNamesItsFile) {
    TNotation n;
    // Knights on c3 and g3 both reach e4; the one on c3 is pinned by the bishop on a5.
    ASSERT_EQ(n.LoadGame("[Event \"t\"]\n[FEN \"4k3/8/8/b7/8/2N3N1/8/4K3 w - - 0 1\"]\n[SetUp \"1\"]\n\n*"), 0);
    InsertLog log;
    Answer(n, log, TInsertChoice::Cancel);
    ASSERT_TRUE(n.AddMove(BoardMove(n, "g3e4")));
    EXPECT_EQ(Movetext(n), "1.Nge4 *");
}

}  // namespace
