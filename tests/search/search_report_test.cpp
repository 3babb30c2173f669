#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "position_from_fen.h"
#include "search/minimax.h"

namespace {

using search::TMiniMax;

// One Search, with everything it reported.
struct SearchRun {
    std::vector<std::string> traces;
    std::optional<TZug> move;
    int status = -1;
    double lastValue = 0;

    const std::string& lastTrace() const { return traces.back(); }
    std::string firstLine() const { return lastTrace().substr(0, lastTrace().find('\n')); }
    std::string secondLine() const { return lastTrace().substr(lastTrace().find('\n') + 1); }
};

SearchRun runSearch(TMiniMax& engine, const std::string& fen, int depth) {
    SearchRun run;
    engine.OnTrace = [&](TMiniMax&, const std::string& text) { run.traces.push_back(text); };
    engine.OnStop = [&](TMiniMax&, TZug* zug, std::uint8_t status) {
        run.move = *zug;
        run.status = status;
    };
    const TestPosition position = PositionFromFen(fen);
    engine.Search(position.board, position.zug, depth);
    run.lastValue = engine.LastValue();
    return run;
}

SearchRun runSearch(const std::string& fen, int depth, bool english = false) {
    TMiniMax engine;
    engine.English = english;
    return runSearch(engine, fen, depth);
}

TEST(SearchReport, MateInOneSaysMattWithStatus4) {
    const SearchRun run = runSearch("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 3);
    ASSERT_TRUE(run.move);
    EXPECT_EQ(run.firstLine(), "Matt");
    EXPECT_EQ(run.status, search::StatusMatesAtOnce);
    EXPECT_EQ(run.move->FromSquare, SqA1);
    EXPECT_EQ(run.move->ToSquare, SqA8);
    EXPECT_EQ(run.move->SideToMove, Black);
}

TEST(SearchReport, NoLegalMoveSaysMattOrPatt) {
    struct Case { const char* fen; const char* line; int status; };
    const Case cases[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", "MATT!", search::StatusMated},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "PATT!", search::StatusStalemate},
    };
    for (const Case& c : cases) {
        const SearchRun run = runSearch(c.fen, 4);
        EXPECT_EQ(run.secondLine(), c.line) << c.fen;
        EXPECT_EQ(run.status, c.status) << c.fen;
    }
}

TEST(SearchReport, MateDistanceCountsMovesOfTheWinner) {
    struct Case { const char* fen; int depth; const char* ending; int status; };
    const Case cases[] = {
        {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 0 1", 3, "  Matt in 2", search::StatusGivesCheck},
        {"r3k2r/ppp2Npp/1b5n/4p2b/2B1P2q/BQP2P2/P5PP/RN5K w kq - 0 1", 5, "  Matt in 3", search::StatusGivesCheck},
        // Black to move is mated next move whatever it plays (Kb8, Rh8#).
        {"k7/8/1K6/8/8/8/8/7R b - - 0 1", 3, "  Matt in 1", search::StatusBestMove},
    };
    for (const Case& c : cases) {
        const SearchRun run = runSearch(c.fen, c.depth);
        const std::string first = run.firstLine();
        ASSERT_GE(first.size(), std::string(c.ending).size()) << first;
        EXPECT_EQ(first.substr(first.size() - std::string(c.ending).size()), c.ending) << c.fen;
        EXPECT_EQ(run.status, c.status) << c.fen;
    }
}

TEST(SearchReport, StatusWordsFollowTheLanguage) {
    const char* fen = "3qk3/8/8/8/8/8/8/4K3 b - - 0 1";
    const SearchRun german = runSearch(fen, 3, false);
    const SearchRun english = runSearch(fen, 3, true);
    EXPECT_EQ(german.firstLine().rfind("Tiefe: 3  Wert: ", 0), 0u) << german.firstLine();
    EXPECT_EQ(english.firstLine().rfind("Depth: 3  Value: ", 0), 0u) << english.firstLine();
}

TEST(SearchReport, ValueIsShownFromWhitesView) {
    // Black to move with an extra queen: negative; White to move with it: positive.
    const SearchRun black = runSearch("3qk3/8/8/8/8/8/8/4K3 b - - 0 1", 3);
    EXPECT_LT(black.lastValue, -5.0);
    EXPECT_NE(black.firstLine().find("Wert: -"), std::string::npos) << black.firstLine();
    const SearchRun white = runSearch("3QK3/8/8/8/8/8/8/4k3 w - - 0 1", 3);
    EXPECT_GT(white.lastValue, 5.0);
}

TEST(SearchReport, RecordCarriesTheMoveSigned) {
    // White wins the loose queen; White promotes; Black promotes.
    const SearchRun capture = runSearch("4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1", 3);
    ASSERT_TRUE(capture.move);
    EXPECT_EQ(capture.move->ToSquare, SqD1 + 40);
    EXPECT_EQ(capture.move->CapturedPiece, -Queen);
    const SearchRun white = runSearch("8/P6k/8/8/8/8/8/K7 w - - 0 1", 3);
    ASSERT_TRUE(white.move);
    EXPECT_EQ(white.move->PromotionPiece, Queen);
    const SearchRun black = runSearch("k7/8/8/8/8/8/7p/K7 b - - 0 1", 3);
    ASSERT_TRUE(black.move);
    EXPECT_EQ(black.move->PromotionPiece, -Queen);
    EXPECT_EQ(black.move->SideToMove, White);
}

TEST(SearchReport, CastlingRightsFollowTheMove) {
    // In check along the first rank, White can only move the king: its right goes, Black's stays.
    const SearchRun run = runSearch("r3k3/8/8/8/8/8/8/R3K2r w Qq - 0 1", 2);
    ASSERT_TRUE(run.move);
    EXPECT_EQ(run.move->FromSquare, SqE1);
    EXPECT_EQ(run.move->CastlingRights, CastleBlackQueen);
}

TEST(SearchReport, SideNotToMoveInCheckIsNotSearched) {
    const SearchRun run = runSearch("4k3/8/8/8/8/8/8/4K2q b - - 0 1", 4);
    EXPECT_EQ(run.status, search::StatusNoMove);
    ASSERT_TRUE(run.move);
    EXPECT_EQ(run.move->FromSquare, 0);
}

TEST(SearchReport, SchachFiresWhenTheSideToMoveIsInCheck) {
    TMiniMax engine;
    int checks = 0;
    engine.OnSchach = [&](TMiniMax&) { ++checks; };
    runSearch(engine, "4k3/8/8/8/8/8/8/4K2q w - - 0 1", 2);
    EXPECT_EQ(checks, 1);
    runSearch(engine, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 2);
    EXPECT_EQ(checks, 1);
}

TEST(SearchReport, SecondSearchOfTheSamePositionAvoidsTheSameMove) {
    TMiniMax engine;
    const char* winning = "4k3/8/8/8/8/8/8/QQ2K3 w - - 0 1";
    const SearchRun first = runSearch(engine, winning, 2);
    const SearchRun second = runSearch(engine, winning, 2);
    ASSERT_TRUE(first.move && second.move);
    EXPECT_FALSE(first.move->FromSquare == second.move->FromSquare && first.move->ToSquare == second.move->ToSquare);
    // A level position is searched alike every time.
    const char* level = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
    const SearchRun a = runSearch(engine, level, 2);
    const SearchRun b = runSearch(engine, level, 2);
    EXPECT_EQ(a.move->ToSquare, b.move->ToSquare);
}

TEST(SearchReport, StatusLinesAreClearedAfterTheReport) {
    TMiniMax engine;
    runSearch(engine, "3qk3/8/8/8/8/8/8/4K3 b - - 0 1", 2);
    EXPECT_EQ(engine.StatusLines(), (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(engine.Searching());
}

}  // namespace

namespace {

TEST(SearchReport, PendingEventsAreProcessedUnlessNoPumpingOrQuiet) {
    const TestPosition position = PositionFromFen("3qk3/8/8/8/8/8/8/4K3 b - - 0 1");
    TMiniMax engine;
    int idle = 0;
    engine.OnIdle = [&] { ++idle; };
    engine.Search(position.board, position.zug, 2);
    EXPECT_GT(idle, 0);
    idle = 0;
    engine.IsMate(position.board, position.zug);  // quiet
    EXPECT_EQ(idle, 0);
    engine.NoPumping = true;
    engine.Search(position.board, position.zug, 2);
    EXPECT_EQ(idle, 0);
}

}  // namespace
