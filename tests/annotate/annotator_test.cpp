// The annotator's judgement and writing on findings given by hand, the engine's line put
// into a game, and the annotate command with a real engine on a planted blunder.
#include <gtest/gtest.h>

#include <cmath>

#include "annotate/annotator.h"
#include "annotate/line_insert.h"
#include "notation/commands/comment_commands.h"

namespace {

std::string movetext(TNotation& game) {
    const std::string pgn = game.GetPGN("\n");
    std::string text = pgn.substr(pgn.find("\n\n") + 2);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

void load(TNotation& game, const std::string& moves) {
    ASSERT_EQ(game.LoadGame("[Event \"t\"]\n\n" + moves + "\n"), 0) << moves;
}

TEST(Annotator, WinChanceAndThresholds) {
    EXPECT_DOUBLE_EQ(WhiteWinPercent({false, 0}), 50.0);
    EXPECT_NEAR(WhiteWinPercent({false, 100}), 59.1, 0.1);
    EXPECT_NEAR(WhiteWinPercent({false, -300}) + WhiteWinPercent({false, 300}), 100.0, 1e-9);
    EXPECT_EQ(WhiteWinPercent({true, 3}), 100.0);
    EXPECT_EQ(WhiteWinPercent({true, -1}), 0.0);
    EXPECT_EQ(WhiteWinPercent({true, 0}, true), 100.0);  // Black to move is mated
    const struct {
        double drop;
        const char* glyph;
    } cases[] = {{9.99, ""}, {10, "?!"}, {19.9, "?!"}, {20, "?"}, {30, "??"}, {-40, ""}};
    for (const auto& c : cases) EXPECT_STREQ(GlyphForDrop(c.drop), c.glyph) << c.drop;
}

TEST(LineInsert, FollowsTheGameThenBranchesAndLeavesTheCursor) {
    const struct {
        const char* game;
        int cursor;  // moves played from the start before the insertion
        std::vector<std::string> line;
        int added;
        const char* movetext;
    } cases[] = {
        {"1. e4 e5 2. Nf3 *", 1, {"e7e5", "g1f3", "b8c6"}, 1, "1.e4 e5 2.Nf3 Nc6 {+0.20/9} *"},  // at the end: goes on
        {"1. e4 e5 2. Nf3 *", 1, {"c7c5", "g1f3"}, 2, "1.e4 e5 (1...c5 2.Nf3 {+0.20/9}) 2.Nf3 *"},
        {"1. e4 *", 1, {"e7e5", "g1f3"}, 2, "1.e4 e5 2.Nf3 {+0.20/9} *"},
        {"1. e4 e5 *", 0, {"e2e4", "e7e5"}, 0, "1.e4 e5 *"},  // the game has it all
        {"1. e4 e5 *", 0, {"e2e5", "e7e5"}, 0, "1.e4 e5 *"},  // illegal at once
        {"1. e4 e5 *", 0, {"d2d4", "d7d5", "d4d5"}, 2, "1.e4 (1.d4 d5 {+0.20/9}) 1...e5 *"},  // stops at the illegal
    };
    for (const auto& c : cases) {
        TNotation game;
        load(game, c.game);
        for (int i = 0; i < c.cursor; ++i) game.NextMove();
        const PBaum cursor = game.CurrentNode;
        EXPECT_EQ(InsertEngineLine(game, c.line, LineComment("+0.20", 9)), c.added) << c.game;
        EXPECT_EQ(game.CurrentNode, cursor) << c.game;
        EXPECT_EQ(movetext(game), c.movetext) << c.game;
    }
    // The same line twice: the second time it is followed, not added again.
    TNotation game;
    load(game, "1. e4 e5 *");
    EXPECT_EQ(InsertEngineLine(game, {"d2d4", "d7d5"}, "x"), 2);
    EXPECT_EQ(InsertEngineLine(game, {"d2d4", "d7d5"}, "x"), 0);
}

// A Chess960 engine castles by taking its own rook: the line follows the game's castling
// and goes on with castling of its own.
TEST(LineInsert, FollowsAndAddsChess960Castling) {
    TNotation game;
    ASSERT_EQ(game.LoadGame("[Event \"t\"]\n[SetUp \"1\"]\n"
                            "[FEN \"qnbrkbnr/pppppppp/8/8/8/8/PPPPPPPP/QNBRKBNR w KQkq - 0 1\"]\n\n"
                            "1. d4 d5 2. Bf4 Bf5 3. O-O-O *\n"),
              0);
    ASSERT_TRUE(game.FischerInfo.Active);
    for (int i = 0; i < 4; ++i) game.NextMove();
    EXPECT_EQ(InsertEngineLine(game, {"e1d1", "e8d8", "e2e3"}, LineComment("+0.20", 9)), 2);
    EXPECT_EQ(movetext(game), "1.d4 d5 2.Bf4 Bf5 3.O-O-O O-O-O 4.e3 {+0.20/9} *");
}

TEngineLine lineOf(TEngineScore score, std::vector<std::string> moves, int depth = 12) {
    TEngineLine line;
    line.Score = score;
    line.Moves = std::move(moves);
    line.Depth = depth;
    return line;
}

TPositionFindings found(TEngineScore score, std::vector<std::string> best) {
    TPositionFindings findings;
    findings.Lines = {lineOf(score, std::move(best))};
    findings.Score = score;
    findings.Depth = 12;
    return findings;
}

// 1. e4 d5 2. Qg4 (hangs the queen) Nc6 (does not take it) 3. Qd1, with an engine's
// findings given by hand.
TEST(Annotator, MarksTheDropsAddsTheBetterLinesAndAnEvalOnEveryMove) {
    TNotation game;
    load(game, "1. e4 d5 {Scandinavian} 2. Qg4 Nc6 3. Qd1! *");
    const std::vector<TPositionFindings> findings = {
        found({false, 30}, {"e2e4"}),             // start: e4 is the engine's move, never judged
        found({false, 40}, {"e4d5"}),             // after 1. e4
        found({false, 20}, {"e4d5"}),             // after 1... d5: 2. Qg4 is no e4d5
        found({false, -900}, {"c8g4", "g1f3"}),   // after 2. Qg4: Black wins the queen
        found({false, 10}, {"g4d1"}),             // after 2... Nc6: the queen escapes
        found({false, 15}, {"d5e4"}),             // after 3. Qd1
    };
    const TAnnotationCount count = ApplyAnnotation(game, findings);
    EXPECT_EQ(count.Evaluated, 5);
    EXPECT_EQ(count.Blunders, 2);
    EXPECT_EQ(count.Variations, 2);
    EXPECT_EQ(movetext(game),
              "1.e4 {[%eval 0.4,12]} 1...d5 {[%eval 0.2,12] Scandinavian} 2.Qg4 $4 {[%eval -9.0,12]} "
              "(2.exd5 {+0.20/12}) 2...Nc6 $4 {[%eval 0.1,12]} (2...Bxg4 3.Nf3 {\u22129.00/12}) "
              "3.Qd1 $1 {[%eval 0.15,12]} *");
    EXPECT_TRUE(game.Modified);
    // What the annotator wrote reads back as the same evaluations.
    TNotation again;
    load(again, game.GetPGN("\n"));
    EXPECT_EQ(CommentEvaluation(again.RootLine->First->Next->Next->Comment.substr(1)), (TEvaluation{false, -900, 12}));
}

TEST(Annotator, AMateOnTheBoardNeedsNoEngine) {
    TNotation game;
    load(game, "1. f3 e5 2. g4 Qh4# 0-1");
    const std::vector<TEnginePosition> positions = MainLinePositions(game);
    ASSERT_EQ(positions.size(), 5u);
    int asked = 0;
    const std::vector<TPositionFindings> findings = AnalysePositions(
        positions,
        [&asked](const TEnginePosition&) {
            ++asked;
            return std::vector<TEngineLine>{lineOf({true, -1}, {"d8h4"})};
        },
        nullptr);
    EXPECT_EQ(asked, 4);  // not the mate
    ASSERT_TRUE(findings.back().Score);
    EXPECT_EQ(*findings.back().Score, (TEngineScore{true, 0}));
    // Progress that says stop ends the analysis after that position.
    int reported = 0;
    EXPECT_EQ(AnalysePositions(positions, [](const TEnginePosition&) { return std::vector<TEngineLine>{}; },
                               [&reported](int done, int total) {
                                   EXPECT_EQ(total, 5);
                                   return ++reported < 2 && done < 2;
                               })
                  .size(),
              2u);
}

}  // namespace
