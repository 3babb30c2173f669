#pragma once
// The header record of one game and its tag-line routines.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lines of known tags as read, each with its known tag index. All lines share one
// buffer, so that a reader going from game to game allocates nothing once it has grown.
class TReadTagLines {
public:
    void Add(int index, std::string_view line);
    void Clear();
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    int Index(std::size_t i) const { return entries_[i].index; }
    std::string_view Line(std::size_t i) const { return std::string_view(text_).substr(entries_[i].offset, entries_[i].length); }

private:
    struct Entry {
        std::size_t offset;
        std::size_t length;
        int index;
    };
    std::string text_;
    std::vector<Entry> entries_;
};

// The tags of one game: a typed field for each known tag, other tag lines in OtherTags.
// Numeric fields are 0 when the tag is missing or not an integer.
struct TEventData {
    std::string White = "N.N.";
    std::string Black = "N.N.";
    std::string Event;
    std::string Annotator;
    std::string Site;
    std::string Result = "*";
    std::string ECO;
    std::string WhiteDifferenceToGMT;
    std::string BlackDifferenceToGMT;
    std::string DateTimeFormat;
    std::string GameId;
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Round = 0;  // the round's number, for sorting
    std::string RoundText;  // the Round tag as read ("1.2", "?"); empty without one
    std::uint16_t WhiteElo = 0;
    std::uint16_t BlackElo = 0;
    std::uint16_t MoveCount = 0;  // PlyCount div 2 + 1
    std::uint16_t EventYear = 0;
    std::uint16_t EventMonth = 0;
    std::uint16_t EventDay = 0;
    std::string FEN;
    std::string WhiteNA;
    std::string BlackNA;
    std::string WhiteTitle;
    std::string BlackTitle;
    std::string WhiteType;
    std::string BlackType;
    std::string Opening;
    std::string Variation;
    std::string SubVariation;
    std::string NIC;
    std::uint16_t TimeControlBase = 0;
    std::uint16_t TimeControlIncrement = 0;
    std::string MetaDescription;
    std::string MetaKeywords;
    std::string WhiteClubId;
    std::string BlackClubId;
    std::string Termination;
    std::string Mode;
    std::string EventSponsor;
    std::string Section;
    std::string Stage;
    std::uint16_t BoardNumber = 0;
    std::uint16_t WhiteUSCF = 0;
    std::uint16_t BlackUSCF = 0;
    // Tag lines of other names, verbatim. The list belongs to the record's owner; copies
    // of the record share it. When null, such lines are dropped.
    std::vector<std::string>* OtherTags = nullptr;
    // The lines of known tags as read, shared and owned the same way. A tag whose fields
    // still hold what its lines say is written back as those lines; when null, the writer
    // writes every tag from the fields.
    TReadTagLines* ReadTagLines = nullptr;
    std::string MoveText;  // filled by the game list only
    bool Deleted = false;  // record-store files only; ResetEventData leaves it alone
};

// Sets every field to its reset value and clears *OtherTags and *ReadTagLines; Deleted and
// the two pointers stay as they are.
void ResetEventData(TEventData& data);

// The quoted value of a tag line: from the first double quote to the next unescaped one
// (or the end of the line), with \" and \\ read as a quote and a backslash.
std::string TagValue(std::string_view line);
// The same value appended to value.
void AppendTagValue(std::string_view line, std::string& value);

// Stores one tag line (trimmed, starting with "[") in data. Tag names are matched
// case-insensitively; unknown tags go to OtherTags, known ones also to ReadTagLines.
void ParseTagLine(TEventData& data, std::string_view line);

// The upper-case names of the known tags, in the order of their indexes.
inline constexpr std::array<std::string_view, 42> KnownTagNames{
    "EVENT", "SITE", "WHITE", "BLACK", "ANNOTATOR", "WHITENA", "BLACKNA", "WHITETITLE", "BLACKTITLE",
    "WHITETYPE", "BLACKTYPE", "OPENING", "VARIATION", "SUBVARIATION", "NIC", "TERMINATION", "MODE",
    "EVENTSPONSOR", "SECTION", "STAGE", "RESULT", "WHITEELO", "BLACKELO", "PLYCOUNT", "DATE", "ROUND",
    "BOARD", "WHITEUSCF", "BLACKUSCF", "ECO", "FEN", "METAKEYWORDS", "METADESCRIPTION", "WHITECLUBID",
    "BLACKCLUBID", "SETUP", "EVENTDATE", "TIMECONTROL", "WHITEDIFFERENCETOGMT", "BLACKDIFFERENCETOGMT",
    "DATETIMEFORMAT", "GAMEID"};
inline constexpr int KnownTagCount = int(KnownTagNames.size());

// The known tags, by index: the index of an ASCII upper-case tag name, -1 for a name
// that goes to OtherTags.
constexpr int KnownTagIndex(std::string_view upperName) {
    for (std::size_t i = 0; i < KnownTagNames.size(); ++i)
        if (KnownTagNames[i] == upperName) return int(i);
    return -1;
}
// The index of a name known when compiling.
consteval int KnownTag(std::string_view upperName) {
    const int index = KnownTagIndex(upperName);
    if (index < 0) throw "not a known tag";
    return index;
}
// Stores a tag line whose name is known tag index, as ParseTagLine would.
void ReadKnownTag(TEventData& data, int index, std::string_view line);
// Stores the value of known tag index, already cut from its line and unescaped.
void StoreKnownTagValue(TEventData& data, int index, std::string_view value);
// The fields of the record that tags set, each with its reset value.
struct TTagFields {
    std::vector<std::pair<std::string TEventData::*, std::string>> texts;
    std::vector<std::pair<std::uint16_t TEventData::*, std::uint16_t>> numbers;
};
// Adds the fields that known tag index sets.
void AddKnownTagFields(int index, TTagFields& fields);

// The whole string read as an integer (leading blanks and a sign allowed) keeping its low
// 16 bits; 0 when it is empty, not an integer or beyond 32 bits.
std::uint16_t TagNumber(const std::string& text);

// "YYYY.MM.DD", zero-padded, with "????", "??" for parts that are 0 or wider than their
// place (a year past 9999, a month or day past 99), so that the text reads back the same.
std::string FormatTagDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);

// The tag section of a game: one "[Name "value"]" line per tag in the fixed order, each
// ended by lineEnd, then the empty line that separates it from the movetext. startFen is the
// FEN of the start position, empty when the game starts from the standard initial
// position with White to move. A tag read into the record (ReadTagLines) and not changed
// since is written as it was read. plyCount is the game's current count of plies, written
// into a PlyCount tag the game had; below 0 when unknown, the tag stays as read.
std::string TagSection(const TEventData& data, const std::string& startFen, int plyCount = -1,
                       std::string_view lineEnd = "\r\n");

// Quick test whether a file holds PGN games: "[Event " within its first 1000 lines, or
// nothing but empty lines there. False for a missing or unreadable file.
bool IsPGNFile(const std::string& fileName);

// "Event, Site" as a game list row shows it, leaving out a value that is empty or "?".
std::string EventAndSite(const TEventData& data);
// The same text written at out, which has room for the Event, the Site and two more
// bytes; returns the end of what was written.
char* WriteEventAndSite(const TEventData& data, char* out);
char* WriteEventAndSite(std::string_view event, std::string_view site, char* out);
