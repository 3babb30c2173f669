// Reading tags: single tag lines into the header record, a game's tag section, a
// selection of tags, and the quick test whether a file holds PGN games.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "store/tags/event_data.h"
#include "store/tags/tag_section_reader.h"
#include "tag_records.h"
#include "test_files.h"

namespace {

TEST(EventData, ResetGivesTableValuesAndKeepsDeletedAndList) {
    Header header;
    header.Read("[White \"Carlsen\"]").Read("[Round \"4\"]").Read("[Foo \"x\"]");
    header.data.Deleted = true;
    header.data.MoveText = "1. e4";
    ResetEventData(header.data);
    EXPECT_EQ(header.data.White, "N.N.");
    EXPECT_EQ(header.data.Black, "N.N.");
    EXPECT_EQ(header.data.Result, "*");
    EXPECT_EQ(header.data.Round, 0);
    EXPECT_EQ(header.data.MoveText, "");
    EXPECT_TRUE(header.data.Deleted);
    EXPECT_EQ(header.data.OtherTags, &header.otherTags);
    EXPECT_TRUE(header.otherTags.empty());

    TEventData withoutList;
    ResetEventData(withoutList);  // a null list is left alone
    ParseTagLine(withoutList, "[Foo \"x\"]");
    EXPECT_EQ(withoutList.OtherTags, nullptr);
}

TEST(EventData, TagValueQuotesAndEscapes) {
    const struct { const char* line; const char* value; } cases[] = {
        {"[Event \"Open\"]", "Open"},
        {"[Event Open]", ""},
        {"[Event \"", ""},
        {"[Event \"Open]", "Open]"},
        {"[Event \"\"]", ""},
        {R"([Event "The \"Big\" Open"])", "The \"Big\" Open"},
        {R"([Site "C:\\games\\"])", R"(C:\games\)"},
        {R"([Site "a\b"])", R"(a\b)"},  // a lone backslash stays
    };
    for (const auto& c : cases) EXPECT_EQ(TagValue(c.line), c.value) << c.line;
}

TEST(EventData, NumbersKeepLowBitsAndRejectTrailingText) {
    const struct { const char* text; std::uint16_t value; } cases[] = {
        {"2400", 2400}, {"  2400", 2400}, {"+7", 7}, {"-1", 65535}, {"65537", 1},
        {"2400 ", 0}, {"1.2", 0}, {"?", 0}, {"", 0}, {"+-3", 0}, {"99999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TagNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(EventData, TagNamesMatchInAnyCaseAndOnlyWithTheBlank) {
    for (const char* line : {"[White \"A\"]", "[WHITE \"A\"]", "[wHiTe \"A\"]"})
        EXPECT_EQ(ReadOne(line).White, "A") << line;

    Header header;
    header.Read("[WhiteElo \"2700\"]");
    EXPECT_EQ(header.data.WhiteElo, 2700);
    EXPECT_EQ(header.data.White, "N.N.");

    header.Read("[Opening\"Sicilian\"]").Read("[SetUp \"1\"]").Read("[Foo \"bar\"]");
    EXPECT_EQ(header.data.Opening, "");
    EXPECT_EQ(header.otherTags, (std::vector<std::string>{"[Opening\"Sicilian\"]", "[Foo \"bar\"]"}));
}

TEST(EventData, QuestionMarkEmptiesOnlyTheNameFields) {
    Header header;
    header.Read("[Event \"?\"]").Read("[Site \"?\"]").Read("[White \"?\"]").Read("[Black \"?\"]").Read("[Annotator \"?\"]");
    EXPECT_EQ(header.data.Event, "");
    EXPECT_EQ(header.data.Site, "");
    EXPECT_EQ(header.data.White, "");
    EXPECT_EQ(header.data.Black, "");
    EXPECT_EQ(header.data.Annotator, "?");
    const std::vector<std::string> lines = Lines(TagSection(header.data, ""));
    EXPECT_EQ(lines[0], "[Event \"?\"]");
    EXPECT_EQ(lines[4], "[White \"?\"]");
}

TEST(EventData, PlyCountDatesAndRounds) {
    const struct { const char* line; std::uint16_t moveCount, year, month, day, round; } cases[] = {
        {"[PlyCount \"41\"]", 21, 0, 0, 0, 0},
        {"[PlyCount \"0\"]", 0, 0, 0, 0, 0},
        {"[PlyCount \"many\"]", 0, 0, 0, 0, 0},
        {"[PlyCount \"-4\"]", 0, 0, 0, 0, 0},
        {"[Date \"2009.??.??\"]", 0, 2009, 0, 0, 0},
        {"[Date \"1999.03.07\"]", 0, 1999, 3, 7, 0},
        {"[Date \"??\"]", 0, 0, 0, 0, 0},
        {"[Date \"2001.1\"]", 0, 2001, 1, 0, 0},
        {"[Round \"3.1\"]", 0, 0, 0, 0, 0},
        {"[Round \"12\"]", 0, 0, 0, 0, 12},
    };
    for (const auto& c : cases) {
        const TEventData d = ReadOne(c.line);
        EXPECT_EQ(d.MoveCount, c.moveCount) << c.line;
        EXPECT_EQ(d.Year, c.year) << c.line;
        EXPECT_EQ(d.Month, c.month) << c.line;
        EXPECT_EQ(d.Day, c.day) << c.line;
        EXPECT_EQ(d.Round, c.round) << c.line;
    }
}

std::string CrOnly(std::string text) {
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

TEST(EventData, IsPGNFileLooksAtTheFirstThousandLines) {
    TempDir dir;
    std::string text1000, text1001;
    for (int i = 1; i < 1000; ++i) text1000 += "some text\n";
    text1001 = text1000 + "more text\n[Event \"x\"]\n";
    text1000 += "x [Event \"x\"]\n";
    const struct { const char* name; std::string content; bool pgn; } cases[] = {
        {"empty.pgn", "", true},
        {"blank-lines.pgn", "\n\r\n\n", true},
        {"text.pgn", "hello\nworld\n", false},
        {"crlf.pgn", "\r\n[Event \"a\"]\r\n", true},
        {"no-line-end.pgn", "[Event \"a\"]", true},
        {"line-1000.pgn", text1000, true},
        {"line-1001.pgn", text1001, false},
        {"blank-cr.pgn", "\r\r\r", true},
        {"cr-only.pgn", "\r[Event \"a\"]\r", true},
        {"cr-line-1001.pgn", CrOnly(text1001), false},
        {"cr-line-1000.pgn", CrOnly(text1000), true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPGNFile(dir.Write(c.name, c.content)), c.pgn) << c.name;
    EXPECT_FALSE(IsPGNFile(dir.Path("missing.pgn")));
    EXPECT_FALSE(IsPGNFile(dir.Path("")));
}

TEST(EventData, IsPGNFileFindsATagSplitBetweenReadBlocks) {
    TempDir dir;
    for (std::size_t prefix : {65530u, 65533u, 65536u}) {
        const std::string content = std::string(prefix, 'x') + "[Event \"a\"]\n";
        EXPECT_TRUE(IsPGNFile(dir.Write("long-line.pgn", content))) << prefix;
    }
}

TEST(EventData, TagSectionReadUpToTheFirstOtherLine) {
    const struct { std::string text; std::size_t end; const char* white; } cases[] = {
        {"[White \"A\"]\r\n  [Black \"B\"]  \r\n\r\n1. e4 *\r\n", 32, "A"},
        {"[White \"A\"]\n1. e4 [White \"C\"] *\n", 32, "A"},
        {"[White \"A\"]\n[Black \"B\"]", std::string::npos, "A"},
    };
    for (const auto& c : cases) {
        Header header;
        EXPECT_EQ(ParseTagSection(c.text, header.data), c.end) << c.text;
        EXPECT_EQ(header.data.White, c.white);
    }
}

// Only the chosen tags are read and reset; a chosen name matches in any letter case and
// only when a blank ends it.
TEST(EventData, ASelectionReadsAndResetsOnlyItsTags) {
    const std::string_view prefixes[] = {"[WHITE ", "[DATE ", "[WHITE ", "[FOO ", "[black "};
    const TTagSelection tags(prefixes);
    Header header;
    header.data.Event = "kept";
    header.data.WhiteElo = 2000;
    header.data.White = "old";
    header.data.Year = 1990;
    header.otherTags = {"[Old \"x\"]"};
    tags.Reset(header.data);
    EXPECT_EQ(header.data.White, "N.N.");
    EXPECT_EQ(header.data.Year, 0);
    EXPECT_TRUE(header.otherTags.empty());  // a chosen tag that is no known one goes there
    EXPECT_EQ(header.data.Event, "kept");
    EXPECT_EQ(header.data.WhiteElo, 2000);

    // Bytes that differ from a name's letter only in the case bit or the top bit match
    // nothing ("\xC9" is "I" with its top bit set, "{" is "[" with its case bit set).
    const std::string section = "[wHITE \"Anna\"]\n[WhiteElo \"2500\"]\n[Whitex \"no\"]\n[W \"no\"]\n[\n"
                                "[WH\xC9TE \"no\"]\n[WH{TE \"no\"]\n"
                                "[Black \"no\"]\n[DATE \"2001.02.03\"]\n[Foo \"bar\"]\n[Event \"no\"]\n\n1. e4 *";
    EXPECT_EQ(ParseTagSection(section, header.data, tags), section.find("1. e4"));
    EXPECT_EQ(header.data.White, "Anna");
    EXPECT_EQ(header.data.Year, 2001);
    EXPECT_EQ(header.data.Month, 2);
    EXPECT_EQ(header.data.Black, "N.N.");  // a lower-case prefix matches no line
    EXPECT_EQ(header.data.Event, "kept");
    EXPECT_EQ(header.data.WhiteElo, 2000);
    EXPECT_EQ(header.otherTags, std::vector<std::string>{"[Foo \"bar\"]"});

    // Lines too short to be compared eight bytes at a time are compared letter by letter.
    const std::string_view eco[] = {"[ECO "};
    EXPECT_EQ(ParseTagSection("[EcX \"B\"\n[eCo \"A\"\n[EcO \"\n", header.data, TTagSelection(eco)), std::string_view::npos);
    EXPECT_EQ(header.data.ECO, "");
    EXPECT_EQ(ParseTagSection("[eCo \"A\"\n[EcX \"B\"\n", header.data, TTagSelection(eco)), std::string_view::npos);
    EXPECT_EQ(header.data.ECO, "A");

    // The same prefixes through the list of prefixes: every other field is reset.
    Header full;
    full.data.Event = "gone";
    ReadRowTags(section, true, full.data, prefixes);
    EXPECT_EQ(full.data.White, "Anna");
    EXPECT_EQ(full.data.Event, "");
    EXPECT_EQ(full.data.WhiteElo, 0);
}

// A selection takes the lines it can in one step; every other form of line falls back to
// the reading of the whole line, and each reads as the full tag section does.
TEST(EventData, ASelectionReadsEveryFormOfLineAsTheFullReadingDoes) {
    using namespace std::string_literals;
    const std::string lines[] = {
        "[White \"Anna\"]", "[White \"An\\\"na\"]", "[White \"An\\\\\"]", "[White \"Anna\"] ", "[White \"Anna\"]x",
        "[White \"An\tna\"]", "[White \"Anna", "[White  \"Anna\"]", "[White Anna]", "[White \"?\"]", "[White \"\"]",
        " [White \"Anna\"]", "[White \"Anna\"\x01]", "[Date \"2001.02.03\"]", "[Date \"2001.??.03\"]",
        "[Date \"20x1.02.03\"]", "[Date \"2001.2.3\"]", "[Date \"+001.02.03\"]", "[Date \"2001.02.03x\"]",
        "[WhiteElo \"2500\"]", "[WhiteElo \" 2500\"]", "[PlyCount \"81\"]", "[Result \"1-0\"]", "[Whiteelo \"7\"]",
        "[White \"An\nna\"]", "[White \"An\rna\"]", "[White \"An\0na\"]"s};
    const std::string_view prefixes[] = {"[WHITE ", "[DATE ", "[WHITEELO ", "[PLYCOUNT ", "[BLACK ", "[RESULT "};
    const TTagSelection tags(prefixes);
    for (const std::string& line : lines) {
        for (const std::string& end : {"\n"s, "\r\n"s, "\r"s, "\0"s, ""s}) {
            for (const std::string& section : {line + end + "[Black \"B\"]" + end + end + "1. e4 *", line + end}) {
                Header full, chosen;
                EXPECT_EQ(ParseTagSection(section, chosen.data, tags), ParseTagSection(section, full.data)) << section;
                const auto fields = [](const TEventData& d) {
                    return std::tuple(d.White, d.Black, d.Result, d.Year, d.Month, d.Day, d.WhiteElo, d.MoveCount);
                };
                EXPECT_EQ(fields(chosen.data), fields(full.data)) << section;
            }
        }
    }
}

// Line ends, quotes and backslashes are looked for in blocks of bytes: a value or a line
// of any length, with the byte sought at any place, reads the same.
TEST(EventData, ValuesAndLineEndsAreFoundWhereverTheyFallInALine) {
    for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t quoteAt = 0; quoteAt <= length; quoteAt += 7) {
            std::string value(length, 'v');
            value.insert(quoteAt, "\"");
            std::string escaped = value;
            escaped.insert(quoteAt, "\\");
            for (const char* end : {"\n", "\r\n", "\r", ""}) {
                const std::string line = "[Site \"" + escaped + "\"]";
                EXPECT_EQ(TagValue(line), value) << line;
                const std::string section = line + end + "[Round \"" + std::to_string(length) + "\"]" + end + end + "*";
                Header header;
                const std::size_t movesAt = *end ? section.size() - 1 : std::string::npos;
                EXPECT_EQ(ParseTagSection(section, header.data), movesAt) << section;
                EXPECT_EQ(header.data.Site, value);
                EXPECT_EQ(header.data.Round, *end ? length : 0) << section;
            }
        }
    }
    // A number with an escape is read from its unescaped text.
    EXPECT_EQ(ReadOne(R"([WhiteElo "2\500"])").WhiteElo, 0);
    EXPECT_EQ(ReadOne(R"([WhiteElo "25\\"])").WhiteElo, 0);
    EXPECT_EQ(ReadOne(R"([WhiteElo "2500)").WhiteElo, 2500);
    EXPECT_EQ(ReadOne(R"([WhiteElo 2500])").WhiteElo, 0);
}

}  // namespace
