#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>

#include "store/tags/event_data.h"
#include "store/tags/tag_section_reader.h"
#include "test_files.h"

namespace {

struct Header {
    std::vector<std::string> otherTags;
    TEventData data;
    Header() { data.OtherTags = &otherTags; }
    Header(const Header&) = delete;  // a copy would share the list of the original

    Header& Read(const std::string& line) {
        ParseTagLine(data, line);
        return *this;
    }
};

// One tag line read into a record without a list of other tags.
TEventData ReadOne(const std::string& line) {
    TEventData data;
    ParseTagLine(data, line);
    return data;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Reads a written tag section back, as the game reader does.
void ReadBack(const std::string& section, Header& header) {
    for (const std::string& line : Lines(section))
        if (!line.empty() && line[0] == '[') header.Read(line);
}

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

TEST(EventData, DatesAndRoundWriteBack) {
    const struct { const char* date; const char* written; } dates[] = {
        {"2009.??.??", "[Date \"2009.??.??\"]"},
        {"??", "[Date \"????.??.??\"]"},
        {"1999.03.??", "[Date \"1999.03.??\"]"},
        {"0005.12.31", "[Date \"0005.12.31\"]"},
    };
    for (const auto& c : dates) {
        Header header;
        header.Read(std::string("[Date \"") + c.date + "\"]").Read("[Round \"3.1\"]");
        const std::vector<std::string> lines = Lines(TagSection(header.data, ""));
        EXPECT_EQ(lines[2], c.written);
        EXPECT_EQ(lines[3], "[Round \"3.1\"]");
    }
    TEventData data;
    data.EventYear = 2009;
    data.EventMonth = 7;
    data.EventDay = 5;
    data.Day = 30;
    EXPECT_NE(TagSection(data, "").find("[EventDate \"2009.07.05\"]\r\n"), std::string::npos);
    EXPECT_EQ(TagSection(TEventData{}, "").find("EventDate"), std::string::npos);
    EXPECT_NE(TagSection(TEventData{}, "").find("[Round \"?\"]\r\n"), std::string::npos);
    // The widest numbers the record holds.
    data.Year = 65535;
    data.Month = 12;
    data.Day = 9;
    data.RoundText = "65535";
    data.Event = "a \"b\" \\ c\r\nd";
    const std::vector<std::string> widest = Lines(TagSection(data, ""));
    EXPECT_EQ(widest[0], "[Event \"a \\\"b\\\" \\\\ c  d\"]");
    EXPECT_EQ(widest[2], "[Date \"????.12.09\"]");  // no year the reader could take back
    EXPECT_EQ(widest[3], "[Round \"65535\"]");
}

// A date written from its fields reads back to fields that write the same text: a part the
// reader could not take back (a year past 9999, a month or day past 99) is written unknown.
TEST(EventData, ADateIsWrittenOnlyAsTheReaderTakesItBack) {
    const struct {
        std::uint16_t year, month, day;
        const char* written;  // the Date value; "" where no EventDate is written
    } dates[] = {
        {2009, 7, 5, "2009.07.05"},   {19, 0, 0, "0019.??.??"},    {5, 12, 31, "0005.12.31"},
        {1, 1, 1, "0001.01.01"},      {9999, 99, 99, "9999.99.99"}, {10000, 1, 2, "????.01.02"},
        {0, 0, 65535, "????.??.??"},  {65535, 65535, 65535, "????.??.??"}, {1990, 100, 7, "1990.??.07"},
        {0, 13, 45, "????.13.45"},    {0, 0, 0, "????.??.??"},
    };
    for (const auto& d : dates) {
        SCOPED_TRACE(d.written);
        TEventData data;
        data.Year = data.EventYear = d.year;
        data.Month = data.EventMonth = d.month;
        data.Day = data.EventDay = d.day;
        const std::string first = TagSection(data, "");
        EXPECT_NE(first.find("[Date \"" + std::string(d.written) + "\"]"), std::string::npos) << first;
        EXPECT_EQ(first.find("[EventDate ") == std::string::npos, std::string(d.written) == "????.??.??") << first;
        Header back;
        ReadBack(first, back);
        EXPECT_EQ(TagSection(back.data, ""), first);
        EXPECT_EQ(FormatTagDate(d.year, d.month, d.day), d.written);
    }
}

TEST(EventData, TimeControlNeedsAPlus) {
    const struct { const char* value; std::uint16_t base, increment; bool written; } cases[] = {
        {"90 + 30", 90, 30, true}, {"300+0", 300, 0, true}, {"40/7200", 0, 0, false},
        {"-", 0, 0, false}, {"300", 0, 0, false}, {"0+5", 0, 5, false},
    };
    for (const auto& c : cases) {
        const TEventData d = ReadOne(std::string("[TimeControl \"") + c.value + "\"]");
        EXPECT_EQ(d.TimeControlBase, c.base) << c.value;
        EXPECT_EQ(d.TimeControlIncrement, c.increment) << c.value;
        const std::string section = TagSection(d, "");
        EXPECT_EQ(section.find("TimeControl") != std::string::npos, c.written) << c.value;
    }
    EXPECT_NE(TagSection(ReadOne("[TimeControl \"90 + 30\"]"), "").find("[TimeControl \"90+30\"]"), std::string::npos);
}

TEST(EventData, LongMetaValuesSplitAndJoin) {
    TEventData data;
    for (int i = 0; i < 320; ++i) data.MetaKeywords += static_cast<char>('a' + i % 26);
    data.MetaDescription = "short";
    const std::string section = TagSection(data, "");
    std::vector<std::size_t> pieceLengths;
    for (const std::string& line : Lines(section))
        if (line.rfind("[MetaKeywords ", 0) == 0) pieceLengths.push_back(TagValue(line).size());
    EXPECT_EQ(pieceLengths, (std::vector<std::size_t>{150, 150, 20}));
    Header back;
    ReadBack(section, back);
    EXPECT_EQ(back.data.MetaKeywords, data.MetaKeywords);
    EXPECT_EQ(back.data.MetaDescription, "short");
    EXPECT_LT(section.find("[MetaKeywords "), section.find("[MetaDescription "));

    Header clubs;
    clubs.Read("[WhiteClubID \"ab\"]").Read("[WhiteClubID \"cd\"]").Read("[ECO \"B01\"]").Read("[ECO \"C02\"]");
    EXPECT_EQ(clubs.data.WhiteClubId, "abcd");  // joined
    EXPECT_EQ(clubs.data.ECO, "C02");           // overwritten
    EXPECT_EQ(TagSection(clubs.data, "").find("ClubID"), std::string::npos);
}

TEST(EventData, TagSectionOrderAndFormat) {
    Header header;
    for (const char* line : {"[Event \"Open\"]", "[Site \"Oslo\"]", "[Date \"2020.01.02\"]", "[Round \"5\"]",
                             "[White \"A\"]", "[Black \"B\"]", "[Result \"1-0\"]", "[WhiteElo \"2500\"]",
                             "[BlackElo \"2400\"]", "[ECO \"C20\"]", "[Annotator \"Me\"]", "[SubVariation \"x\"]",
                             "[NIC \"KP 1\"]", "[Board \"3\"]", "[TimeControl \"60+1\"]", "[Zeta \"z\"]",
                             "[PlyCount \"40\"]", "[GameId \"77\"]"})
        header.Read(line);
    const std::string fen = "8/8/8/8/8/8/8/K6k w - - 0 1";
    EXPECT_EQ(TagSection(header.data, fen),
              "[Event \"Open\"]\r\n[Site \"Oslo\"]\r\n[Date \"2020.01.02\"]\r\n[Round \"5\"]\r\n"
              "[White \"A\"]\r\n[Black \"B\"]\r\n[Result \"1-0\"]\r\n[Annotator \"Me\"]\r\n"
              "[Subvariation \"x\"]\r\n[Nic \"KP 1\"]\r\n[Board \"3\"]\r\n[BlackElo \"2400\"]\r\n"
              "[ECO \"C20\"]\r\n[FEN \"" + fen + "\"]\r\n[SetUp \"1\"]\r\n[TimeControl \"60+1\"]\r\n"
              "[WhiteElo \"2500\"]\r\n[GameId \"77\"]\r\n[Zeta \"z\"]\r\n\r\n");
    EXPECT_EQ(header.data.GameId, "77");
}

// A record that keeps its tag lines as read, as a game's reader does.
struct AsRead {
    std::vector<std::string> otherTags;
    TReadTagLines readTags;
    TEventData data;
    explicit AsRead(const std::vector<std::string>& lines) {
        data.OtherTags = &otherTags;
        data.ReadTagLines = &readTags;
        for (const std::string& line : lines) ParseTagLine(data, line);
    }
    AsRead(const AsRead&) = delete;
};

bool Holds(const std::string& section, const std::string& line) { return section.find(line + "\r\n") != std::string::npos; }

// What a plain read and write would normalise stays as it was read, tag by tag.
TEST(EventData, TagsReadAndNotChangedAreWrittenAsRead) {
    const char* lines[] = {
        "[event \"Open\"]", "[Round \"1.2\"]", "[Date \"1992.9.1\"]", "[WhiteElo \"-\"]", "[BlackElo \"2400 \"]",
        "[TimeControl \"40/7200:3600\"]", "[NIC \"KP 1\"]", "[Annotator \"\"]", "[EventDate \"?\"]",
        "[GameId \"x7\"]", "[WhiteClubId \"a\"]", "[WhiteClubId \"b\"]", "[Board \"3b\"]",
        "[Result \"1-0\"]", "[FEN \"8/8/8/8/8/8/8/K6k w - - 3 40\"]", "[SetUp \"1\"]", "[PlyCount \"103\"]",
    };
    AsRead header({std::begin(lines), std::end(lines)});
    const std::string section = TagSection(header.data, "8/8/8/8/8/8/8/K6k w - - 3 40");
    for (const char* line : lines) EXPECT_TRUE(Holds(section, line)) << line << "\n" << section;
    // One line per tag line read, the roster's missing ones added.
    EXPECT_EQ(Lines(section).size(), std::size(lines) + 3 + 1) << section;
    EXPECT_EQ(header.data.RoundText, "1.2");
    EXPECT_TRUE(Holds(TagSection(AsRead({"[Round \"?\"]"}).data, ""), "[Round \"?\"]"));
}

// A field changed since the reading is written from the field; the others stay as read.
// A tag read in more lines than its fields give keeps them all until it is edited.
TEST(EventData, ATagReadTwiceKeepsBothLinesUntilEdited) {
    AsRead header({"[Event \"A\"]", "[Site \"S\"]", "[Event \"A\"]"});
    const std::string section = TagSection(header.data, "");
    EXPECT_TRUE(section.starts_with("[Event \"A\"]\r\n[Event \"A\"]\r\n[Site \"S\"]\r\n")) << section;
    header.data.Event = "B";
    EXPECT_TRUE(TagSection(header.data, "").starts_with("[Event \"B\"]\r\n[Site \"S\"]\r\n"));
}

TEST(EventData, ChangedTagsAreWrittenFromTheirFields) {
    AsRead header({"[Round \"1.2\"]", "[WhiteElo \"-\"]", "[NIC \"KP 1\"]", "[PlyCount \"103\"]", "[Event \"?\"]",
                   "[FEN \"8/8/8/8/8/8/8/K6k w - - 3 40\"]"});
    header.data.RoundText = "4";
    header.data.Round = 4;
    header.data.WhiteElo = 2100;
    header.data.Event = "Club";
    const std::string section = TagSection(header.data, "8/8/8/8/8/8/8/K6k b - - 0 1", 20);
    for (const char* line : {"[Round \"4\"]", "[WhiteElo \"2100\"]", "[NIC \"KP 1\"]", "[PlyCount \"20\"]",
                             "[Event \"Club\"]", "[FEN \"8/8/8/8/8/8/8/K6k b - - 0 1\"]", "[SetUp \"1\"]"})
        EXPECT_TRUE(Holds(section, line)) << line << "\n" << section;
    EXPECT_EQ(section.find("Elo \"-\""), std::string::npos);
    // The count the moves give replaces the one read only when it differs.
    EXPECT_TRUE(Holds(TagSection(header.data, "", 103), "[PlyCount \"103\"]"));
    EXPECT_TRUE(Holds(TagSection(header.data, "", -1), "[PlyCount \"103\"]"));
    EXPECT_TRUE(Holds(TagSection(header.data, "", 0), "[PlyCount \"0\"]"));
}

TEST(EventData, QuotesAndBackslashesSurviveARoundTrip) {
    TEventData data;
    data.Event = "The \"Big\" Open";
    data.Site = R"(C:\games\)";
    const std::string section = TagSection(data, "");
    EXPECT_NE(section.find(R"([Event "The \"Big\" Open"])"), std::string::npos);
    EXPECT_NE(section.find(R"([Site "C:\\games\\"])"), std::string::npos);
    Header back;
    ReadBack(section, back);
    EXPECT_EQ(back.data.Event, data.Event);
    EXPECT_EQ(back.data.Site, data.Site);
}

TEST(EventData, LineEndsInAValueStayOnItsTagLine) {
    TEventData data;
    data.Event = "Open\r\n[Result \"0-1\"]";
    data.Annotator = "first\nsecond\r";
    const std::vector<std::string> lines = Lines(TagSection(data, ""));
    EXPECT_EQ(lines[0], R"([Event "Open  [Result \"0-1\"]"])");
    EXPECT_NE(std::find(lines.begin(), lines.end(), R"([Annotator "first second "])"), lines.end());
    Header back;
    ReadBack(TagSection(data, ""), back);
    EXPECT_EQ(back.data.Result, "*");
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

}  // namespace

namespace {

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

}  // namespace

namespace {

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
