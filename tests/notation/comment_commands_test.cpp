// Comment commands: splitting a comment, the typed readers and writers, edits that keep
// the rest of the comment, and games carrying commands read and written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "notation/commands/comment_commands.h"
#include "notation/game/notation.h"
#include "rules/squares.h"
#include "tests/notation/notation_helpers.h"
#include "tests/support/game_texts.h"

namespace {

// Keeps only each command's full Text, in order, so two comments can be compared by their commands
// alone.
std::vector<std::string> CommandTexts(std::string_view text) {
    std::vector<std::string> texts;
    for (const TCommentCommand& command : SplitComment(text).Commands) texts.push_back(command.Text);
    return texts;
}

// The game's text with its line ends read as the reader reads them inside comments.
std::string LineEndsAsBlanks(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR directly followed by LF is skipped, so the pair gives one blank: "a\r\nb" becomes
        // "a b", and a lone CR or LF also becomes a blank.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return out;
}

// Shorthand for a square number from its name, used to build expected markup.
std::int32_t Sq(const char* name) { return SquareFromName(name); }

TEST(CommentCommands, SplitKeepsEachCommandsTextAndJoinsThePlainText) {
    struct Case {
        const char* comment;
        const char* plain;
        std::vector<std::string> texts;
    };
    // Removing commands joins the remaining text with single blanks ("Good move and more") and
    // drops the enclosing braces; "[%]", "[% x]", an unclosed command and a bracket without % all
    // stay plain text.
    const Case cases[] = {
        {"[%clk 0:09:58]", "", {"[%clk 0:09:58]"}},
        {"{ [%eval 0.17] [%clk 0:00:30] }", "", {"[%eval 0.17]", "[%clk 0:00:30]"}},
        {"Good move [%csl Gc3,Ra3] and more", "Good move and more", {"[%csl Gc3,Ra3]"}},
        {"[%cal  Gb5d3 ]text", "text", {"[%cal  Gb5d3 ]"}},
        {"[%my_cmd x y z][%clk 1:00:00]", "", {"[%my_cmd x y z]", "[%clk 1:00:00]"}},
        {"a [%] b [% x] c", "a [%] b [% x] c", {}},  // no name: plain text
        {"open [%clk 0:01:00", "open [%clk 0:01:00", {}},
        {"[not a command] [%clk 0:01:00]", "[not a command]", {"[%clk 0:01:00]"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        const TSplitComment split = SplitComment(c.comment);
        EXPECT_EQ(split.Plain, c.plain) << c.comment;
        EXPECT_EQ(CommandTexts(c.comment), c.texts) << c.comment;
    }
    // Text keeps the inner blanks, "[%cal  Gb5d3 ]", while Args is trimmed to "Gb5d3".
    const TSplitComment split = SplitComment("x [%cal  Gb5d3 ] y");
    ASSERT_EQ(split.Commands.size(), 1u);
    EXPECT_EQ(split.Commands[0].Name, "cal");
    EXPECT_EQ(split.Commands[0].Args, "Gb5d3");
    // ComposeComment writes the commands first and the plain text after them.
    EXPECT_EQ(ComposeComment(split.Commands, split.Plain), "[%cal  Gb5d3 ] x y");
}

TEST(CommentCommands, EditsChangeOneKindAndKeepEveryOtherByte) {
    struct Case {
        const char* comment;
        const char* name;
        const char* command;
        const char* result;
    };
    // A command of the named kind replaces the first one in place and later ones are removed; a
    // new kind goes after the last command, or, if there is none, before the text and inside any
    // braces; an empty command removes the kind, and the double blank in "Nice  idea" survives.
    const Case cases[] = {
        {"[%eval 0.17] [%clk 0:00:30]", "clk", "[%clk 0:00:29]", "[%eval 0.17] [%clk 0:00:29]"},
        {"Nice  idea [%clk 0:00:30]", "eval", "[%eval 1.5]", "Nice  idea [%clk 0:00:30] [%eval 1.5]"},
        {"Nice  idea", "eval", "[%eval 1.5]", "[%eval 1.5] Nice  idea"},
        {"", "eval", "[%eval 1.5]", "[%eval 1.5]"},
        {"{Nice}", "eval", "[%eval 1.5]", "{[%eval 1.5] Nice}"},
        {"a [%csl Ga1] b [%csl Rb2] c", "csl", "[%csl Yc3]", "a [%csl Yc3] b c"},
        {"a [%csl Ga1] b [%csl Rb2] c", "csl", "", "a b c"},
        {"[%csl Ga1] text", "csl", "", "text"},
        {"text [%csl Ga1]", "csl", "", "text"},
        {"text [%clk 0:01:00]", "csl", "", "text [%clk 0:01:00]"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithCommand(c.comment, c.name, c.command), c.result) << c.comment << " / " << c.name;
}

TEST(CommentCommands, ClockTimes) {
    struct Case {
        const char* args;
        std::int64_t milliseconds;  // -1: does not read
    };
    // Hours, minutes and seconds, with single digits allowed and an optional fraction: "1:05:09"
    // is 3600 + 300 + 9 = 3909 s, 3909000 ms, and "0:9:5" is 545 s; 60 minutes or seconds, a
    // missing field, a bare dot, trailing text and an overflowing hour count do not read.
    const Case cases[] = {
        {"0:09:58", 598000}, {"1:05:09", 3909000}, {"0:00:09.5", 9500}, {"0:00:02.25", 2250},
        {"12:00:00", 43200000}, {"0:9:5", 545000}, {"0:60:00", -1}, {"0:00:60", -1},
        {"0:01", -1}, {"", -1}, {"0:00:01.", -1}, {"a:00:01", -1}, {"0:00:01 x", -1},
        {"99999999999:00:00", -1},
    };
    for (const Case& c : cases) {
        const auto read = ReadClockTime(c.args);
        EXPECT_EQ(read.value_or(-1), c.milliseconds) << c.args;
        if (read) {
            // Each readable time is written back and read again to the same milliseconds.
            EXPECT_EQ(ReadClockTime(ClockTimeText(*read)), read) << c.args;
        }
    }
    // Minutes and seconds are written with two digits, and a fraction only when present: 9500
    // gives "0:00:09.5".
    EXPECT_EQ(ClockTimeText(598000), "0:09:58");
    EXPECT_EQ(ClockTimeText(9500), "0:00:09.5");
    // The clock comes from clk and the elapsed time from emt in the same comment.
    EXPECT_EQ(CommentClock("[%emt 0:00:05] [%clk 0:03:00]"), 180000);
    EXPECT_EQ(CommentElapsed("[%emt 0:00:05] [%clk 0:03:00]"), 5000);
    EXPECT_FALSE(CommentClock("no clock"));
}

TEST(CommentCommands, Evaluations) {
    struct Case {
        const char* args;
        std::optional<TEvaluation> read;
        const char* written;
    };
    // Pawns are read as centipawns, so 2.345 rounds to 235 and -0.004 to 0; a plus sign is dropped
    // on writing, at least one decimal is written ("12.0"), and an optional ",22" is a depth, -1
    // when absent; exponents and overflow do not read.
    const Case cases[] = {
        {"0.31", TEvaluation{false, 31, -1}, "[%eval 0.31]"},
        {"-1.05", TEvaluation{false, -105, -1}, "[%eval -1.05]"},
        {"+0.4", TEvaluation{false, 40, -1}, "[%eval 0.4]"},
        {"-0.004", TEvaluation{false, 0, -1}, "[%eval 0.0]"},
        {"2.345", TEvaluation{false, 235, -1}, "[%eval 2.35]"},
        {"12", TEvaluation{false, 1200, -1}, "[%eval 12.0]"},
        {"0.31,22", TEvaluation{false, 31, 22}, "[%eval 0.31,22]"},
        {"#-3", TEvaluation{true, -3, -1}, "[%eval #-3]"},
        {"#5,40", TEvaluation{true, 5, 40}, "[%eval #5,40]"},
        {"", std::nullopt, ""}, {"#", std::nullopt, ""}, {"1.2.3", std::nullopt, ""},
        {"0.3,", std::nullopt, ""}, {"x", std::nullopt, ""}, {"1e5", std::nullopt, ""},
        {"99999999999", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadEvaluation(c.args), c.read) << c.args;
        if (!c.read) continue;
        EXPECT_EQ(EvaluationCommand(*c.read), c.written) << c.args;
        // What is written reads back to the same evaluation from a whole comment.
        EXPECT_EQ(CommentEvaluation(c.written), c.read) << c.written;
    }
}

TEST(CommentCommands, MarkupReadsWritesAndToggles) {
    // Gz9 (no such square) and Qd4 (Q is no colour) are skipped, blanks after a comma are allowed,
    // Yb5b5 is dropped as an arrow to its own square, and squares from both csl commands are
    // merged in order.
    const TMarkup markup = CommentMarkup("x [%csl Gc3, Ra3,Qd4,Gz9] [%cal Gb5d3,Yb5b5,Be2e4] [%csl Bh8]");
    EXPECT_EQ(markup.Squares, (std::vector<TMarkedSquare>{{TMarkColour::Green, Sq("c3")},
                                                          {TMarkColour::Red, Sq("a3")},
                                                          {TMarkColour::Blue, Sq("h8")}}));
    EXPECT_EQ(markup.Arrows, (std::vector<TArrow>{{TMarkColour::Green, Sq("b5"), Sq("d3")},
                                                  {TMarkColour::Blue, Sq("e2"), Sq("e4")}}));

    // Unchanged kinds keep their text; a changed kind is written anew in the first one's place.
    const std::string comment = "Plan [%csl Gc3,  Ra3] [%cal Gb5d3] [%clk 0:01:00]";
    TMarkup drawn = CommentMarkup(comment);
    // Unchanged markup leaves the comment byte for byte, including the two blanks in the csl.
    EXPECT_EQ(WithMarkup(comment, drawn), comment);
    ToggleArrow(drawn, TMarkColour::Red, Sq("b5"), Sq("d3"));  // another colour: recoloured
    ToggleArrow(drawn, TMarkColour::Yellow, Sq("a1"), Sq("h8"));
    // The squares are unchanged, so the csl keeps its text; the cal is rewritten in place, the
    // recoloured arrow first and the new one appended.
    EXPECT_EQ(WithMarkup(comment, drawn), "Plan [%csl Gc3,  Ra3] [%cal Rb5d3,Ya1h8] [%clk 0:01:00]");
    ToggleSquare(drawn, TMarkColour::Green, Sq("c3"));  // same colour: unmarked
    ToggleSquare(drawn, TMarkColour::Red, Sq("a3"));
    ToggleSquare(drawn, TMarkColour::Blue, Sq("e5"));
    // Green c3 and Red a3 are toggled off, being the same colour, so the csl is rewritten with
    // only Be5.
    EXPECT_EQ(WithMarkup(comment, drawn), "Plan [%csl Be5] [%cal Rb5d3,Ya1h8] [%clk 0:01:00]");
    // Empty markup removes both markup commands and keeps the clock.
    EXPECT_EQ(WithMarkup(comment, TMarkup{}), "Plan [%clk 0:01:00]");
    // An empty comment gets the squares command before the arrows.
    EXPECT_EQ(WithMarkup("", drawn), "[%csl Be5] [%cal Rb5d3,Ya1h8]");
    ToggleArrow(drawn, TMarkColour::Green, Sq("e2"), Sq("e2"));  // no arrow to its own square
    EXPECT_EQ(drawn.Arrows.size(), 2u);
}

// The fixture has every kind, a clock for both sides, arrows in all four colours and an
// unknown command; a command broken over two lines reads as one.
TEST(CommentCommands, FixtureGameReadsEveryKindAndWritesItBack) {
    const auto games = GameTextsOf(VELTRANO_FIXTURES "/comment_commands_all_kinds.pgn");
    ASSERT_EQ(games.size(), 1u);
    TNotation game;
    // LoadGame returns 0 when it reads the whole game.
    ASSERT_EQ(game.LoadGame(games[0]), 0);
    std::vector<std::string> comments;
    // Follows the main line through Next, one comment per move, eight moves in all.
    for (PBaum node = game.RootLine->First; node != nullptr; node = node->Next) comments.push_back(node->Comment);
    ASSERT_EQ(comments.size(), 8u);
    EXPECT_EQ(CommentClock(comments[0]), 180000);
    EXPECT_EQ(CommentElapsed(comments[0]), 1000);
    EXPECT_EQ(CommentClock(comments[1]), 179500);  // Black's clock
    // 3602250 ms is 1:00:02.25.
    EXPECT_EQ(CommentClock(comments[6]), 3602250);
    EXPECT_EQ(CommentEvaluation(comments[3]), (TEvaluation{false, 25, 20}));
    EXPECT_EQ(CommentEvaluation(comments[5]), (TEvaluation{false, -31, -1}));
    EXPECT_EQ(CommentEvaluation(comments[7]), (TEvaluation{true, -3, -1}));
    EXPECT_EQ(PlainCommentText(comments[4]), "The Spanish");
    std::vector<TMarkColour> colours;
    for (const std::string& comment : comments)
        for (const TArrow& arrow : CommentMarkup(comment).Arrows) colours.push_back(arrow.Colour);
    EXPECT_EQ(colours, (std::vector<TMarkColour>{TMarkColour::Green, TMarkColour::Red, TMarkColour::Yellow,
                                                 TMarkColour::Blue}));
    EXPECT_EQ(CommentMarkup(comments[4]).Squares,
              (std::vector<TMarkedSquare>{{TMarkColour::Yellow, Sq("c6")}, {TMarkColour::Blue, Sq("b5")}}));
    EXPECT_EQ(FindCommand(comments[6], "other")->Text, "[%other keep me]");

    const std::string written = game.GetPGN();
    // Only command texts are compared, after normalising line ends, since the writer may break
    // lines elsewhere than the fixture does.
    EXPECT_EQ(CommandTexts(LineEndsAsBlanks(written)), CommandTexts(LineEndsAsBlanks(games[0])));
}

// Wherever a long comment's line would end, it does not end inside a command.
TEST(CommentCommands, WriterNeverBreaksALineInsideACommand) {
    TNotation game;
    for (int words = 0; words < 40; ++words) {
        // From 0 to 39 leading characters shift where the writer's line breaks fall against the
        // commands.
        std::string comment(static_cast<std::size_t>(words), 'w');
        for (int i = 0; i < 12; ++i) comment += " word [%clk 0:0" + std::to_string(i % 10) + ":00] [%cal Ga1a2,Rb1b2]";
        ASSERT_EQ(game.LoadGame("[Event \"t\"]\n\n1. e4 {" + comment + "} e5 *\n"), 0);
        const std::string written = game.GetPGN("\n");
        std::size_t lineStart = 0;
        // For each complete line, the last "[%" on it must be closed by a ']' on the same line.
        for (std::size_t end = written.find('\n'); end != std::string::npos; end = written.find('\n', lineStart)) {
            const std::string line = written.substr(lineStart, end - lineStart);
            std::size_t open = line.rfind("[%");
            EXPECT_TRUE(open == std::string::npos || line.find(']', open) != std::string::npos) << line;
            lineStart = end + 1;
        }
        // Breaking lines must not lose or alter a command.
        EXPECT_EQ(CommandTexts(written), CommandTexts(comment)) << words;
    }
}

// Every game of the shared real files that holds commands keeps each one through a
// read and a write.
TEST(CommentCommands, RealGamesKeepEveryCommand) {
    const std::filesystem::path data = VELTRANO_SHARED_DATA;
    if (!std::filesystem::is_directory(data)) GTEST_SKIP() << "no shared data at " << data;
    TNotation game;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".pgn") continue;
        for (const std::string& text : GameTextsOf(entry.path().string())) {
            // Only games holding "[%" are checked.
            if (text.find("[%") == std::string::npos) continue;
            // A game the reader stops in (a crazyhouse drop) keeps the commands of what it read.
            const bool whole = game.LoadGame(text) == 0;
            const std::vector<std::string> written = CommandTexts(LineEndsAsBlanks(game.GetPGN()));
            std::vector<std::string> read = CommandTexts(LineEndsAsBlanks(text));
            // For a game read only in part, just the first commands, as many as were written, are
            // compared.
            if (!whole) read.resize(std::min(read.size(), written.size()));
            EXPECT_EQ(written, read) << entry.path() << "\n" << text.substr(0, 200);
            // Only games read whole are counted, and at least one is required.
            checked += whole ? 1 : 0;
        }
    }
    std::cout << checked << " games with commands read whole\n";
    EXPECT_GT(checked, 0);
}

}  // namespace

namespace {

std::string Entry(const std::string& text, const std::pair<std::int32_t, std::int32_t>& entry) {
    // entry.first is a 1-based start and entry.second a length, so (1, 3) gives the first three
    // characters.
    return text.substr(std::size_t(entry.first - 1), std::size_t(entry.second));
}

// On screen the commands are not shown: the clock time stands beside its move, the rest
// of the comment as the comment; the written game keeps every command.
TEST(CommentCommands, NotationShowsClocksBesideTheMovesAndTextWithoutCommands) {
    TNotation game;
    const std::string text =
        "[Event \"t\"]\n\n1. e4 {[%clk 0:03:00]} e5 {Fine [%csl Ge5] [%clk 0:02:59.5]} 2. Nf3 {[%eval 0.3]} *\n";
    ASSERT_EQ(game.LoadGame(text), 0);
    const std::string written = game.GetPGN();
    EXPECT_EQ(game.NotationText.find("[%"), std::string::npos) << game.NotationText;
    ASSERT_EQ(game.ClockEntries.size(), 2u);
    // Two clocks, from the first two moves; the evaluation move carries no clock.
    EXPECT_EQ(Entry(game.NotationText, game.ClockEntries[0]), "0:03:00");
    EXPECT_EQ(Entry(game.NotationText, game.ClockEntries[1]), "0:02:59.5");
    ASSERT_EQ(game.CommentEntries.size(), 1u);
    // Only "Fine" is left as comment text; the other comments hold nothing but commands and get no
    // comment entry.
    EXPECT_EQ(Entry(game.NotationText, game.CommentEntries[0]), "{Fine}");
    // The clock follows its move's text.
    const PBaum e4 = game.RootLine->First;
    // The clock's start lies one past the end of its move's layout, LayoutStart + LayoutLength.
    EXPECT_EQ(game.ClockEntries[0].first, e4->LayoutStart + e4->LayoutLength + 1);

    game.ShowClocks = false;
    // Relayout rebuilds the notation text and its entries under the new ShowClocks setting.
    game.Relayout();
    EXPECT_TRUE(game.ClockEntries.empty());
    EXPECT_EQ(game.NotationText.find("0:03:00"), std::string::npos) << game.NotationText;
    EXPECT_EQ(Entry(game.NotationText, game.CommentEntries[0]), "{Fine}");
    // Hiding clocks changes only the screen; the written game is unchanged.
    EXPECT_EQ(game.GetPGN(), written);
    EXPECT_NE(written.find("{Fine [%csl Ge5] [%clk 0:02:59.5]}"), std::string::npos) << written;
}

}  // namespace
