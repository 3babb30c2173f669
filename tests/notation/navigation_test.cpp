#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "notation/game/notation.h"
#include "notation_helpers.h"

namespace {

// 1.e4 e5, two variations on 1...e5 (the second with a variation on its own first
// move), and a short main line after them.
constexpr const char* kBranchedGame =
    "[Event \"t\"]\n\n1. e4 e5 (1... c5 2. Nf3 {Sicilian} d6) (1... e6 (1... d5 2. exd5) 2. d4 d5) "
    "2. Nf3 Nc6 3. Bb5 (3. Bc4 Bc5) 3... a6 4. Ba4 *\n";

struct Recorder {
    int changes = 0;
    int beeps = 0;
    bool lastNextMove = false;
    std::vector<std::string> rows;
    int answer = 0;
    void attach(TNotation& n) {
        n.OnMoveChange = [this](TNotation&, const TZug&, const TSchachbrett&, bool nextMove) {
            ++changes;
            lastNextMove = nextMove;
        };
        n.OnBeep = [this](TNotation&) { ++beeps; };
        n.OnChooseContinuation = [this](TNotation&, const std::vector<std::string>& shown) {
            rows = shown;
            return answer;
        };
    }
};

// The game loaded with a recorder attached after the load.
struct Game {
    TNotation n;
    Recorder events;
    explicit Game(const char* text = kBranchedGame) {
        EXPECT_EQ(n.LoadGame(text), 0);
        events.attach(n);
    }
    // Makes the move written as text in the layout (e.g. "1...c5") current.
    // Makes the move written at offset of the first occurrence of text current.
    void select(const std::string& text, std::size_t offset = 0) {
        const std::size_t at = n.NotationText.find(text);
        ASSERT_NE(at, std::string::npos) << text;
        ASSERT_TRUE(n.MoveAtPosition(std::int32_t(at + offset) + 1)) << text;
    }
    std::string current() const {
        return n.CurrentNode ? n.NotationText.substr(n.CurrentNode->LayoutStart - 1, n.CurrentNode->LayoutLength) : "start";
    }
};

// The board a build computes for node, to hold the cursor's board against.
TSchachbrett BoardFromBuild(TNotation& n, PBaum node) {
    n.CurrentNode = node;
    n.Relayout();
    return n.CurrentBoard;
}

}  // namespace

TEST(Navigation, PreviousMoveLeavesAVariationToWhereItStarted) {
    const struct {
        const char* from;
        const char* expected;
        bool mainLine;
    } cases[] = {
        {"1...c5", "1.e4", true},   // not the replaced 1...e5
        {"1...d5", "1.e4", true},   // a variation on a variation's first move
        {"2.exd5", "1...d5", false},
        {"2.Nf3 Nc6", "e5", true},
        {"1.e4", "start", true},
    };
    for (const auto& c : cases) {
        Game game;
        game.select(c.from);
        ASSERT_TRUE(game.n.PreviousMove()) << c.from;
        EXPECT_EQ(game.current(), c.expected) << c.from;
        EXPECT_EQ(game.n.IsInMainLine(), c.mainLine) << c.from;
        const PBaum node = game.n.CurrentNode;
        const TSchachbrett board = game.n.CurrentBoard;
        EXPECT_EQ(board, BoardFromBuild(game.n, node)) << c.from;
        EXPECT_EQ(game.events.changes, 1);
        EXPECT_FALSE(game.events.lastNextMove);
    }
    Game atStart;
    EXPECT_FALSE(atStart.n.PreviousMove());
    EXPECT_EQ(atStart.events.changes, 0);
}

TEST(Navigation, NextMoveOffersTheContinuationsAndTakesTheChosenRow) {
    Game game;
    game.select("1.e4");
    game.events.answer = 2;  // row C
    ASSERT_TRUE(game.n.NextMove());
    EXPECT_EQ(game.events.rows, (std::vector<std::string>{"A) 1...e5", "B) 1...c5", "C) 1...e6"}));
    EXPECT_EQ(game.current(), "1...e6");
    EXPECT_FALSE(game.n.IsInMainLine());
    EXPECT_TRUE(game.events.lastNextMove);
    const PBaum node = game.n.CurrentNode;
    const TSchachbrett board = game.n.CurrentBoard;
    EXPECT_EQ(board, BoardFromBuild(game.n, node));

    Game cancelled;
    cancelled.select("1.e4");
    cancelled.events.answer = -1;
    EXPECT_FALSE(cancelled.n.NextMove());
    EXPECT_EQ(cancelled.current(), "1.e4");
    EXPECT_EQ(cancelled.events.changes, 0);

    Game first;
    first.events.answer = 0;
    first.select("1.e4");
    ASSERT_TRUE(first.n.NextMove());
    EXPECT_EQ(first.current(), "e5");
    EXPECT_TRUE(first.n.IsInMainLine());
}

TEST(Navigation, NextMoveWithoutChoicesStepsAndAtALineEndContinuesWithABeep) {
    Game game;
    ASSERT_TRUE(game.n.NextMove());  // from the start: no variations on 1.e4
    EXPECT_EQ(game.current(), "1.e4");
    EXPECT_TRUE(game.events.rows.empty());

    const struct {
        const char* lineEnd;
        const char* continuation;
    } cases[] = {
        {"d6", "1...e6"},     // the next variation of the same move
        {"2.exd5", "2.d4"},   // back into the parent variation
        {"2.d4 d5", "2.Nf3"}, // the main line after the variations
        {"Bc5", "3...a6"},
    };
    for (const auto& c : cases) {
        Game at;
        at.select(c.lineEnd, std::string(c.lineEnd) == "2.d4 d5" ? 5 : 0);
        EXPECT_FALSE(at.n.NextMove()) << c.lineEnd;
        EXPECT_EQ(at.current(), c.continuation) << c.lineEnd;
        EXPECT_EQ(at.events.beeps, 1) << c.lineEnd;
        EXPECT_EQ(at.events.changes, 1) << c.lineEnd;
    }
    Game end;
    end.select("4.Ba4");
    EXPECT_TRUE(end.n.AtLineEnd());
    EXPECT_FALSE(end.n.NextMove());
    EXPECT_EQ(end.current(), "4.Ba4");
    EXPECT_EQ(end.events.beeps, 0);
}

TEST(Navigation, BranchesForwardAndBack) {
    // NextBranch stops before the next move with variations; PreviousBranch goes to the
    // position before the branching move behind the cursor.
    const struct {
        const char* from;
        bool forward;
        const char* expected;
    } cases[] = {
        {"start", true, "1.e4"},
        {"1.e4", true, "2.Nf3 Nc6"},  // before 3.Bb5, which has a variation
        {"Nc6", true, "4.Ba4"},
        {"3...a6", false, "2.Nf3 Nc6"},
        {"Nc6", false, "1.e4"},
        {"1.e4", false, "start"},
    };
    for (const auto& c : cases) {
        Game game;
        if (std::string(c.from) != "start") game.select(c.from);
        ASSERT_TRUE(c.forward ? game.n.NextBranch() : game.n.PreviousBranch()) << c.from;
        const std::string expected = c.expected;
        const std::string shown = expected == "2.Nf3 Nc6" ? "Nc6" : expected;
        EXPECT_EQ(game.current(), shown) << c.from << (c.forward ? " forward" : " back");
        EXPECT_EQ(game.events.changes, 1);
    }
    Game end;
    end.select("4.Ba4");
    EXPECT_FALSE(end.n.NextBranch());
    Game start;
    EXPECT_FALSE(start.n.PreviousBranch());
}

TEST(Navigation, EndsCountsAndPositions) {
    Game game;
    EXPECT_EQ(game.n.MainLineCount(), 7);
    EXPECT_EQ(game.n.CurrentMovePos(), -1);
    EXPECT_FALSE(game.n.AtLineEnd());
    EXPECT_FALSE(game.n.FirstMove());  // already at the start
    ASSERT_TRUE(game.n.LastMove());
    EXPECT_EQ(game.current(), "4.Ba4");
    EXPECT_EQ(game.n.CurrentMovePos(), game.n.CurrentNode->LayoutStart);
    EXPECT_TRUE(game.n.AtLineEnd());
    ASSERT_TRUE(game.n.FirstMove());
    EXPECT_EQ(game.current(), "start");
    EXPECT_EQ(game.n.CurrentBoard, StartBoard);
    EXPECT_EQ(game.events.changes, 2);

    std::uint8_t from = 0, to = 0, promotion = 0, kind = 0;
    ASSERT_TRUE(game.n.StepMainLine(from, to, promotion, kind));
    EXPECT_EQ(MoveCoordinates(game.n.CurrentZug), "e2e4");
    EXPECT_EQ(game.events.changes, 2);  // no event
    EXPECT_EQ(from, game.n.CurrentZug.FromSquare);
    EXPECT_EQ(to, game.n.CurrentZug.ToSquare);

    Game empty("[Event \"t\"]\n\n*\n");
    EXPECT_TRUE(empty.n.AtLineEnd());
    EXPECT_FALSE(empty.n.NextMove());
    EXPECT_FALSE(empty.n.LastMove());
    EXPECT_FALSE(empty.n.NextBranch());
    EXPECT_FALSE(empty.n.StepMainLine(from, to, promotion, kind));
    EXPECT_EQ(empty.n.MainLineCount(), 0);
    EXPECT_TRUE(empty.n.IsInMainLine());
}

TEST(MoveAtPosition, SeparatorsCommentsAndTheResult) {
    Game game;
    const std::string& text = game.n.NotationText;
    const std::int32_t number = std::int32_t(text.find("2.Nf3 Nc6")) + 1;
    const std::int32_t comment = std::int32_t(text.find("{Sicilian}")) + 1;
    const struct {
        std::int32_t position;
        const char* expected;  // nullptr: nothing selected
    } cases[] = {
        {number, "2.Nf3"},          // the move number
        {number - 1, "2.Nf3"},      // the blank before it
        {comment - 1, nullptr},     // the blank before a comment
        {comment, nullptr},         // the "{"
        {comment + 3, nullptr},     // inside the comment
        {std::int32_t(text.size()), nullptr},  // the result
        {0, nullptr},
        {std::int32_t(text.size()) + 5, nullptr},
    };
    for (const auto& c : cases) {
        game.n.CurrentNode = nullptr;
        const bool found = game.n.MoveAtPosition(c.position);
        EXPECT_EQ(found, c.expected != nullptr) << c.position;
        if (c.expected) EXPECT_EQ(game.current(), c.expected) << c.position;
        else EXPECT_EQ(game.current(), "start") << c.position;
    }
}

// Every position inside every move's text selects exactly that move, with the board and
// the main-line flag the build gives it.
TEST(MoveAtPosition, AgreesWithTheTreeForEveryMoveOfTheSampleGames) {
    std::ifstream file(std::string(VELTRANO_FIXTURES) + "/../../data/sample.pgn", std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    const std::string text = all.str();
    std::vector<std::string> games;
    for (std::size_t at = text.find("[Event "); at != std::string::npos;) {
        const std::size_t next = text.find("\n[Event ", at + 1);
        games.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
        at = next == std::string::npos ? next : next + 1;
    }
    ASSERT_EQ(games.size(), 7u);
    games.push_back(kBranchedGame);
    int moves = 0;
    for (const std::string& pgn : games) {
        TNotation n;
        ASSERT_EQ(n.LoadGame(pgn), 0);
        const std::vector<PBaum> nodes = n.LayoutNodes;
        for (const PBaum node : nodes) {
            const TSchachbrett built = BoardFromBuild(n, node);
            const bool builtMainLine = n.CurrentInMainLine;
            for (std::int32_t p = node->LayoutStart; p < node->LayoutStart + node->LayoutLength; ++p) {
                n.CurrentNode = nullptr;
                ASSERT_TRUE(n.MoveAtPosition(p)) << p;
                ASSERT_EQ(n.CurrentNode, node) << p;
                ASSERT_EQ(n.CurrentBoard, built) << p;
                ASSERT_EQ(n.CurrentInMainLine, builtMainLine) << p;
            }
            ++moves;
        }
    }
    EXPECT_GT(moves, 300);
}
