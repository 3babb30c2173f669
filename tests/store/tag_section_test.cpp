// Writing tags: the tag section written from the header record, and tags read and written
// back the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/tags/event_data.h"
#include "tag_records.h"

namespace {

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
    // EventYear, EventMonth and EventDay give the EventDate line, each part zero-padded, as in
    // 2009.07.05.
    TEventData data;
    data.EventYear = 2009;
    data.EventMonth = 7;
    data.EventDay = 5;
    data.Day = 30;
    EXPECT_NE(TagSection(data, "").find("[EventDate \"2009.07.05\"]\r\n"), std::string::npos);
    // A record with no event date writes no EventDate line, yet it still writes Round, with "?"
    // for the unknown round.
    EXPECT_EQ(TagSection(TEventData{}, "").find("EventDate"), std::string::npos);
    EXPECT_NE(TagSection(TEventData{}, "").find("[Round \"?\"]\r\n"), std::string::npos);
    // The widest numbers the record holds.
    data.Year = 65535;
    data.Month = 12;
    data.Day = 9;
    data.RoundText = "65535";
    // Each quote gets a backslash, each backslash is doubled, and the \r and the \n each become
    // one space, hence the two spaces in "c  d".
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
        // The EventDate line is left out exactly when the date is all unknown; comparing the two
        // booleans checks both directions.
        EXPECT_EQ(first.find("[EventDate ") == std::string::npos, std::string(d.written) == "????.??.??") << first;
        // Reading the section back and writing it again must give the same bytes, so a written
        // date reads back to fields that write it unchanged.
        Header back;
        ReadBack(first, back);
        EXPECT_EQ(TagSection(back.data, ""), first);
        // FormatTagDate must give the same text that TagSection puts in the Date line.
        EXPECT_EQ(FormatTagDate(d.year, d.month, d.day), d.written);
    }
}

// Only a base and an increment joined by a plus are taken, with spaces around the plus allowed;
// other forms leave both fields zero. "0+5" keeps its increment, but with a zero base no
// TimeControl line is written.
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
    // Written from its fields, the value loses the spaces around the plus.
    EXPECT_NE(TagSection(ReadOne("[TimeControl \"90 + 30\"]"), "").find("[TimeControl \"90+30\"]"), std::string::npos);
}

// 320 keyword bytes, a to z repeating, are split into MetaKeywords lines of at most 150 value
// bytes, 150 + 150 + 20, and the reader joins them back in order.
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

    // A repeated WhiteClubID appends to the field, while a repeated ECO replaces it; the written
    // section holds no ClubID tag at all.
    Header clubs;
    clubs.Read("[WhiteClubID \"ab\"]").Read("[WhiteClubID \"cd\"]").Read("[ECO \"B01\"]").Read("[ECO \"C02\"]");
    EXPECT_EQ(clubs.data.WhiteClubId, "abcd");  // joined
    EXPECT_EQ(clubs.data.ECO, "C02");           // overwritten
    EXPECT_EQ(TagSection(clubs.data, "").find("ClubID"), std::string::npos);
}

// Expected order: the seven roster tags, Annotator, then SubVariation and NIC written as
// Subvariation and Nic, Board, BlackElo, ECO, FEN with SetUp "1" added for the given position,
// TimeControl, WhiteElo, GameId, and the unknown Zeta last. The PlyCount read here is not written.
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
    // GameId is kept in its field as well as written.
    EXPECT_EQ(header.data.GameId, "77");
}

// A record that keeps its tag lines as read, as a game's reader does.
struct AsRead {
    std::vector<std::string> otherTags;
    TReadTagLines readTags;
    TEventData data;
    // The pointers are set before any line is parsed, so every line reaches the lists; copying is
    // deleted because a copy's pointers would still aim at this object's members.
    explicit AsRead(const std::vector<std::string>& lines) {
        data.OtherTags = &otherTags;
        data.ReadTagLines = &readTags;
        for (const std::string& line : lines) ParseTagLine(data, line);
    }
    AsRead(const AsRead&) = delete;
};

// The text must be followed by \r\n, so a longer value that only begins with it does not match.
bool Holds(const std::string& section, const std::string& line) { return section.find(line + "\r\n") != std::string::npos; }

// What a plain read and write would normalise stays as it was read, tag by tag.
TEST(EventData, TagsReadAndNotChangedAreWrittenAsRead) {
    // Forms a normalising write would change: a lower-case tag name, an unpadded date, Elo values
    // "-" and "2400 ", a time control without a plus, an empty Annotator, and a tag read twice.
    const char* lines[] = {
        "[event \"Open\"]", "[Round \"1.2\"]", "[Date \"1992.9.1\"]", "[WhiteElo \"-\"]", "[BlackElo \"2400 \"]",
        "[TimeControl \"40/7200:3600\"]", "[NIC \"KP 1\"]", "[Annotator \"\"]", "[EventDate \"?\"]",
        "[GameId \"x7\"]", "[WhiteClubId \"a\"]", "[WhiteClubId \"b\"]", "[Board \"3b\"]",
        "[Result \"1-0\"]", "[FEN \"8/8/8/8/8/8/8/K6k w - - 3 40\"]", "[SetUp \"1\"]", "[PlyCount \"103\"]",
    };
    AsRead header({std::begin(lines), std::end(lines)});
    const std::string section = TagSection(header.data, "8/8/8/8/8/8/8/K6k w - - 3 40");
    // Every read line must come out verbatim. In the count below, the 3 added lines are Site,
    // White and Black, since the lower-case event counts as Event; the + 1 is the empty line
    // closing the section.
    for (const char* line : lines) EXPECT_TRUE(Holds(section, line)) << line << "\n" << section;
    // One line per tag line read, the roster's missing ones added.
    EXPECT_EQ(Lines(section).size(), std::size(lines) + 3 + 1) << section;
    // RoundText keeps the round as read, "1.2".
    EXPECT_EQ(header.data.RoundText, "1.2");
    // A round read as "?" is written back as "?".
    EXPECT_TRUE(Holds(TagSection(AsRead({"[Round \"?\"]"}).data, ""), "[Round \"?\"]"));
}

// A field changed since the reading is written from the field; the others stay as read.
// A tag read in more lines than its fields give keeps them all until it is edited.
TEST(EventData, ATagReadTwiceKeepsBothLinesUntilEdited) {
    // Both Event lines are kept and written together in Event's place, ahead of Site; once Event
    // is edited, a single line written from the field replaces them.
    AsRead header({"[Event \"A\"]", "[Site \"S\"]", "[Event \"A\"]"});
    const std::string section = TagSection(header.data, "");
    EXPECT_TRUE(section.starts_with("[Event \"A\"]\r\n[Event \"A\"]\r\n[Site \"S\"]\r\n")) << section;
    header.data.Event = "B";
    EXPECT_TRUE(TagSection(header.data, "").starts_with("[Event \"B\"]\r\n[Site \"S\"]\r\n"));
}

// RoundText, Round, WhiteElo and Event are edited, and a new position and a ply count of 20 are
// passed in, so those lines follow the fields and arguments while NIC stays as read.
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
    // The "-" Elo read earlier is gone once WhiteElo is set.
    EXPECT_EQ(section.find("Elo \"-\""), std::string::npos);
    // The count the moves give replaces the one read only when it differs.
    EXPECT_TRUE(Holds(TagSection(header.data, "", 103), "[PlyCount \"103\"]"));
    // A count of -1 leaves the read PlyCount line in place, while 0 is a real count that differs
    // from 103 and is written.
    EXPECT_TRUE(Holds(TagSection(header.data, "", -1), "[PlyCount \"103\"]"));
    EXPECT_TRUE(Holds(TagSection(header.data, "", 0), "[PlyCount \"0\"]"));
}

// Written, each quote gets a backslash and each backslash is doubled; the reader removes both
// escapes and gets the same strings back.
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

// Each \r and \n in a value becomes a space, so text that looks like a tag line stays inside the
// Event value; read back, Result stays "*" and does not take the "0-1" from inside Event.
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

}  // namespace
