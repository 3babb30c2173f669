// Writing the tag section of a game.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "store/event_data.h"

namespace {

// The longest value piece on one line of a meta tag. For example, 320 bytes become lines of 150,
// 150 and 20.
constexpr std::size_t metaPieceLength = 150;

// A line end typed into a value would end the tag line early: it becomes a blank.
char* WriteEscaped(char* out, std::string_view value) {
    for (const char c : value) {
        // Each CR or LF becomes its own blank, so "a\r\nb" is written as "a  b".
        if (c == '\r' || c == '\n') {
            *out++ = ' ';
            continue;
        }
        // Quotes and backslashes get a backslash first, so the value cannot close the quoted
        // string early.
        if (c == '"' || c == '\\') *out++ = '\\';
        *out++ = c;
    }
    return out;
}

// One tag line, written in place: the line's longest form is made room for at once.
void AddTag(std::string& out, std::string_view name, std::string_view value) {
    const std::size_t start = out.size();
    // This is room for the worst case, where every value byte is escaped and so doubled. The 7 is
    // '[', the blank, the opening quote, the closing quote, ']' and CR LF. For example, "Event"
    // with a value of three bytes reserves 5 + 6 + 7 = 18 bytes.
    out.resize(start + name.size() + 2 * value.size() + 7);
    char* at = out.data() + start;
    const auto write = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
    *at++ = '[';
    write(name);
    write(" \"");
    at = WriteEscaped(at, value);
    write("\"]\r\n");
    // Shrinks to what was written, dropping the room that unused escapes left.
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void AddTagIfAny(std::string& out, std::string_view name, const std::string& value) {
    // An empty value writes no line.
    if (!value.empty()) AddTag(out, name, value);
}

// The decimal text of a number, in buffer.
std::string_view NumberText(unsigned value, std::array<char, 16>& buffer) {
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // The view points into the caller's buffer and is valid only while that buffer lives
    // unchanged.
    return {buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())};
}

void AddNumberIfAny(std::string& out, std::string_view name, std::uint16_t value) {
    std::array<char, 16> buffer;
    // Zero stands for no value, so it writes no line.
    if (value != 0) AddTag(out, name, NumberText(value, buffer));
}

// Long values are cut over several lines of the same tag; reading joins them again.
void AddPieces(std::string& out, std::string_view name, std::string_view value) {
    // An empty value writes no line. Each piece is escaped on its own, and pieces are cut by
    // bytes, not characters.
    for (std::size_t from = 0; from < value.size(); from += metaPieceLength)
        AddTag(out, name, value.substr(from, metaPieceLength));
}

const std::string& OrQuestionMark(const std::string& value) {
    // The result is returned by reference, so the fallback is static and outlives every call.
    static const std::string questionMark = "?";
    return value.empty() ? questionMark : value;
}

// "YYYY.MM.DD" in buffer, with "????" and "??" for parts that are 0.
std::string_view DateText(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::array<char, 16>& buffer) {
    char* at = buffer.data();
    if (year == 0) at = std::copy_n("????", 4, at);
    else at = std::to_chars(at, buffer.data() + 5, year).ptr;
    for (const std::uint16_t part : {month, day}) {
        *at++ = '.';
        if (part == 0) {
            at = std::copy_n("??", 2, at);
            continue;
        }
        if (part < 10) *at++ = '0';
        at = std::to_chars(at, buffer.data() + buffer.size(), part).ptr;
    }
    // The view points into buffer, so the caller must use it before reusing that buffer.
    return {buffer.data(), static_cast<std::size_t>(at - buffer.data())};
}

// The known tags' lines as the record read them, by tag, with what they said: a tag
// whose fields still hold that is written back as its lines.
class TReadTags {
public:
    // Collects only lines of known tags, grouped by tag. ReadKnownTag also parses each line into
    // asRead_, so Unchanged can compare the fields as those lines set them with the fields now.
    explicit TReadTags(const TEventData& data) : data_(data) {
        if (!data.ReadTagLines || data.ReadTagLines->empty()) return;
        for (const std::string& line : *data.ReadTagLines) {
            const int index = IndexOf(line);
            if (index < 0) continue;
            if (std::size_t(index) >= byTag_.size()) continue;
            // The views point into data's ReadTagLines, so this object must not outlive data or
            // those lines.
            byTag_[std::size_t(index)].push_back(line);
            // any_ lets Lines answer at once when no known tag was read.
            any_ = true;
            ReadKnownTag(asRead_, index, line);
        }
    }

    // The lines read for the tag of upper-case name, or none.
    const std::vector<std::string_view>& Lines(std::string_view upperName) const {
        static const std::vector<std::string_view> none;
        if (!any_) return none;
        const int index = KnownTagIndex(upperName);
        return index >= 0 && std::size_t(index) < byTag_.size() ? byTag_[std::size_t(index)] : none;
    }

    // Writes the tag's lines as read when its fields are as they were read.
    bool WriteUnchanged(std::string& out, std::string_view upperName) const {
        const auto& lines = Lines(upperName);
        // A tag written back as read keeps its spelling, spacing and every repeated line. This
        // holds only while each field it sets still equals what those lines set.
        if (lines.empty() || !Unchanged(KnownTagIndex(upperName))) return false;
        WriteLines(out, lines);
        return true;
    }

    static void WriteLines(std::string& out, const std::vector<std::string_view>& lines) {
        // Lines are kept without their line end, so CR LF is added to each.
        for (const std::string_view line : lines) out.append(line).append("\r\n");
    }

private:
    static int IndexOf(std::string_view line) {
        std::array<char, 24> upper;
        std::size_t length = 0;
        // Takes the name after '[' up to the first blank, upper-casing ASCII letters, and at most
        // 24 characters of it.
        for (std::size_t i = 1; i < line.size() && line[i] != ' ' && length < upper.size(); ++i)
            upper[length++] = line[i] >= 'a' && line[i] <= 'z' ? char(line[i] - 'a' + 'A') : line[i];
        return KnownTagIndex({upper.data(), length});
    }

    // The fields each known tag sets, gathered once.
    static const TTagFields& FieldsOf(int index) {
        // Built once on first use; a function-local static is initialised only once, even under
        // threads.
        static const auto all = [] {
            std::array<TTagFields, TagCount> fields;
            for (int i = 0; i < KnownTagCount; ++i) AddKnownTagFields(i, fields[std::size_t(i)]);
            return fields;
        }();
        return all[std::size_t(index)];
    }

    bool Unchanged(int index) const {
        const TTagFields& fields = FieldsOf(index);
        // Every text and number field the tag sets must equal its value as read. The reset parts
        // of the entries are not used here.
        for (const auto& [text, reset] : fields.texts)
            if (data_.*text != asRead_.*text) return false;
        for (const auto& [number, reset] : fields.numbers)
            if (data_.*number != asRead_.*number) return false;
        return true;
    }

    static constexpr std::size_t TagCount = KnownTagCount;
    const TEventData& data_;
    TEventData asRead_;
    std::array<std::vector<std::string_view>, TagCount> byTag_;
    bool any_ = false;
};

}  // namespace

std::string FormatTagDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    std::array<char, 16> buffer;
    return std::string(DateText(year, month, day, buffer));
}

// Builds a game's tag section. Event, Site, Date, Round, White, Black and Result always get a
// line. Optional tags get one only when set, then come FEN with SetUp, PlyCount, the other tags as
// kept, and a blank line ending the section. Each known tag whose fields still match what was read
// is written as it was read.
std::string TagSection(const TEventData& data, const std::string& startFen, int plyCount) {
    std::string out;
    out.reserve(512);
    const TReadTags read(data);
    // Each tag: as read when unchanged, else from its fields.
    const auto tag = [&](std::string_view upperName, const auto& write) {
        // write runs only when no lines were read for the tag or its fields changed. A changed tag
        // loses every line read for it and gets lines made from its fields.
        if (!read.WriteUnchanged(out, upperName)) write();
    };
    // One buffer serves Date and EventDate in turn. Each view is written out before the next
    // DateText call overwrites it.
    std::array<char, 16> buffer;
    // These five always get a line, with "?" for an empty value.
    tag("EVENT", [&] { AddTag(out, "Event", OrQuestionMark(data.Event)); });
    tag("SITE", [&] { AddTag(out, "Site", OrQuestionMark(data.Site)); });
    tag("DATE", [&] { AddTag(out, "Date", DateText(data.Year, data.Month, data.Day, buffer)); });
    tag("ROUND", [&] { AddTag(out, "Round", OrQuestionMark(data.RoundText)); });
    tag("WHITE", [&] { AddTag(out, "White", OrQuestionMark(data.White)); });
    tag("BLACK", [&] { AddTag(out, "Black", OrQuestionMark(data.Black)); });
    // Result is written even when empty, as an empty quoted value.
    tag("RESULT", [&] { AddTag(out, "Result", data.Result); });
    const auto text = [&](std::string_view upperName, std::string_view name, const std::string& value) {
        tag(upperName, [&] { AddTagIfAny(out, name, value); });
    };
    const auto number = [&](std::string_view upperName, std::string_view name, std::uint16_t value) {
        tag(upperName, [&] { AddNumberIfAny(out, name, value); });
    };
    text("ANNOTATOR", "Annotator", data.Annotator);
    text("WHITENA", "WhiteNA", data.WhiteNA);
    text("BLACKNA", "BlackNA", data.BlackNA);
    text("WHITETITLE", "WhiteTitle", data.WhiteTitle);
    text("BLACKTITLE", "BlackTitle", data.BlackTitle);
    text("WHITETYPE", "WhiteType", data.WhiteType);
    text("BLACKTYPE", "BlackType", data.BlackType);
    text("OPENING", "Opening", data.Opening);
    text("VARIATION", "Variation", data.Variation);
    text("SUBVARIATION", "Subvariation", data.SubVariation);
    text("NIC", "Nic", data.NIC);
    text("TERMINATION", "Termination", data.Termination);
    text("MODE", "Mode", data.Mode);
    text("EVENTSPONSOR", "EventSponsor", data.EventSponsor);
    text("SECTION", "Section", data.Section);
    text("STAGE", "Stage", data.Stage);
    number("BOARD", "Board", data.BoardNumber);
    number("WHITEUSCF", "WhiteUSCF", data.WhiteUSCF);
    number("BLACKUSCF", "BlackUSCF", data.BlackUSCF);
    number("BLACKELO", "BlackElo", data.BlackElo);
    text("ECO", "ECO", data.ECO);
    tag("EVENTDATE", [&] {
        const std::string_view eventDate = DateText(data.EventYear, data.EventMonth, data.EventDay, buffer);
        // An event date with no part known writes no line.
        if (eventDate != "????.??.??") AddTag(out, "EventDate", eventDate);
    });
    // The FEN as read when it still gives the start position; its SetUp goes with it.
    const auto& fenLines = read.Lines("FEN");
    // The FEN read is kept only when exactly one line was read and its value equals startFen.
    // Otherwise a new FEN line is written, or none when startFen is empty.
    const bool fenAsRead = fenLines.size() == 1 && TagValue(fenLines.front()) == startFen;
    if (fenAsRead) TReadTags::WriteLines(out, fenLines);
    else if (!startFen.empty()) AddTag(out, "FEN", startFen);
    // Whenever a FEN is written, SetUp goes with it: the SetUp lines as read if any, else "1".
    if (fenAsRead || !startFen.empty()) {
        const auto& setUpLines = read.Lines("SETUP");
        if (setUpLines.empty()) AddTag(out, "SetUp", "1");
        else TReadTags::WriteLines(out, setUpLines);
    }
    tag("TIMECONTROL", [&] {
        // A base of 0 writes no line. A base of 300 with increment 2 gives "300+2".
        if (data.TimeControlBase != 0)
            AddTag(out, "TimeControl", std::to_string(data.TimeControlBase) + '+' + std::to_string(data.TimeControlIncrement));
    });
    number("WHITEELO", "WhiteElo", data.WhiteElo);
    tag("METAKEYWORDS", [&] { AddPieces(out, "MetaKeywords", data.MetaKeywords); });
    tag("METADESCRIPTION", [&] { AddPieces(out, "MetaDescription", data.MetaDescription); });
    text("WHITEDIFFERENCETOGMT", "WhiteDifferenceToGMT", data.WhiteDifferenceToGMT);
    text("BLACKDIFFERENCETOGMT", "BlackDifferenceToGMT", data.BlackDifferenceToGMT);
    text("DATETIMEFORMAT", "DateTimeFormat", data.DateTimeFormat);
    text("GAMEID", "GameId", data.GameId);
    text("WHITECLUBID", "WhiteClubId", data.WhiteClubId);
    text("BLACKCLUBID", "BlackClubId", data.BlackClubId);
    // A PlyCount the game had follows its moves.
    const auto& plyLines = read.Lines("PLYCOUNT");
    if (!plyLines.empty()) {
        // A plyCount below zero keeps the lines read, as does a single read line with the same
        // number. Any other case writes the count given. A game that had no PlyCount line gets
        // none.
        const bool same = plyCount < 0 || (plyLines.size() == 1 && TagNumber(TagValue(plyLines.front())) == plyCount);
        if (same) TReadTags::WriteLines(out, plyLines);
        else AddTag(out, "PlyCount", std::to_string(plyCount));
    }
    // Tags outside the known ones follow them, in the order they were kept.
    if (data.OtherTags)
        for (const std::string& line : *data.OtherTags) out.append(line).append("\r\n");
    // The blank line ends the tag section; the moves follow it.
    out += "\r\n";
    return out;
}
