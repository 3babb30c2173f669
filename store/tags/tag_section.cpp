// Writing the tag section of a game.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "store/tags/event_data.h"

namespace {

constexpr std::size_t metaPieceLength = 150;

// A line end typed into a value would end the tag line early: it becomes a blank.
char* WriteEscaped(char* out, std::string_view value) {
    for (const char c : value) {
        if (c == '\r' || c == '\n') {
            *out++ = ' ';
            continue;
        }
        if (c == '"' || c == '\\') *out++ = '\\';
        *out++ = c;
    }
    return out;
}

// The section as it is written, with the line end of its lines.
struct TSectionText {
    std::string text;
    std::string_view lineEnd;

    void AddLine(std::string_view line) { text.append(line).append(lineEnd); }
};

// One tag line, written in place: the line's longest form is made room for at once.
void AddTag(TSectionText& section, std::string_view name, std::string_view value) {
    std::string& out = section.text;
    const std::size_t start = out.size();
    out.resize(start + name.size() + 2 * value.size() + 5 + section.lineEnd.size());
    char* at = out.data() + start;
    const auto write = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
    *at++ = '[';
    write(name);
    write(" \"");
    at = WriteEscaped(at, value);
    write("\"]");
    write(section.lineEnd);
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void AddTagIfAny(TSectionText& out, std::string_view name, const std::string& value) {
    if (!value.empty()) AddTag(out, name, value);
}

// The decimal text of a number, in buffer.
std::string_view NumberText(unsigned value, std::array<char, 16>& buffer) {
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())};
}

void AddNumberIfAny(TSectionText& out, std::string_view name, std::uint16_t value) {
    std::array<char, 16> buffer;
    if (value != 0) AddTag(out, name, NumberText(value, buffer));
}

// Long values are cut over several lines of the same tag; reading joins them again.
void AddPieces(TSectionText& out, std::string_view name, std::string_view value) {
    for (std::size_t from = 0; from < value.size(); from += metaPieceLength)
        AddTag(out, name, value.substr(from, metaPieceLength));
}

const std::string& OrQuestionMark(const std::string& value) {
    static const std::string questionMark = "?";
    return value.empty() ? questionMark : value;
}

// One part of a date in its fixed width, zero-padded, at at; question marks when it is 0
// or too wide for its place, where the reader would take back another number.
char* WriteDatePart(char* at, std::uint16_t part, int width) {
    unsigned limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    if (part == 0 || part >= limit) return std::fill_n(at, width, '?');
    for (int i = width - 1; i >= 0; --i, part /= 10) at[i] = char('0' + part % 10);
    return at + width;
}

// "YYYY.MM.DD" in buffer, each part as the reader takes it back: it reads four and two
// characters at their places.
std::string_view DateText(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::array<char, 16>& buffer) {
    char* at = WriteDatePart(buffer.data(), year, 4);
    *at++ = '.';
    at = WriteDatePart(at, month, 2);
    *at++ = '.';
    at = WriteDatePart(at, day, 2);
    return {buffer.data(), static_cast<std::size_t>(at - buffer.data())};
}

// The known tags' lines as the record read them: a tag whose fields still hold what its
// lines say is written back as its lines.
class TReadTags {
public:
    explicit TReadTags(const TEventData& data) : data_(data), lines_(data.ReadTagLines) {
        if (!lines_) return;
        for (std::size_t i = lines_->Size(); i-- > 0;) {
            const auto index = std::size_t(lines_->Index(i));
            first_[index] = i;
            ++count_[index];
        }
    }

    std::size_t Count(int index) const { return count_[std::size_t(index)]; }

    // The first line read for the tag; empty when there is none.
    std::string_view First(int index) const { return Count(index) == 0 ? std::string_view{} : lines_->Line(first_[std::size_t(index)]); }

    void WriteLines(TSectionText& out, int index) const {
        ForEachLine(index, [&](std::string_view line) { out.AddLine(line); });
    }

    // Writes the tag from its fields, or its lines as read when they are unchanged.
    template <class FromFields>
    void Write(TSectionText& out, int index, const FromFields& fromFields) const {
        const std::size_t start = out.text.size();
        fromFields();
        // Most lines read are just what the fields give: nothing to compare then.
        const std::string_view written = std::string_view(out.text).substr(start);
        if (Count(index) == 0 || SameAsLines(written, out.lineEnd, index) || !Unchanged(index)) return;
        out.text.resize(start);
        WriteLines(out, index);
    }

private:
    template <class Visit>
    void ForEachLine(int index, const Visit& visit) const {
        std::size_t left = Count(index);
        for (std::size_t i = first_[std::size_t(index)]; left > 0; ++i)
            if (lines_->Index(i) == index) {
                visit(lines_->Line(i));
                --left;
            }
    }

    // Whether written is the tag's lines as read, each ended by lineEnd.
    bool SameAsLines(std::string_view written, std::string_view lineEnd, int index) const {
        bool same = true;
        ForEachLine(index, [&](std::string_view line) {
            if (!same || !written.starts_with(line) || written.substr(line.size(), lineEnd.size()) != lineEnd) {
                same = false;
                return;
            }
            written.remove_prefix(line.size() + lineEnd.size());
        });
        return same && written.empty();
    }

    // The fields each known tag sets, gathered once.
    static const TTagFields& FieldsOf(int index) {
        static const auto all = [] {
            std::array<TTagFields, KnownTagCount> fields;
            for (int i = 0; i < KnownTagCount; ++i) AddKnownTagFields(i, fields[std::size_t(i)]);
            return fields;
        }();
        return all[std::size_t(index)];
    }

    // Whether the tag was read and its fields still hold what the lines read said.
    bool Unchanged(int index) const {
        if (!asRead_) {
            asRead_.emplace();
            for (std::size_t i = 0; i < lines_->Size(); ++i) ReadKnownTag(*asRead_, lines_->Index(i), lines_->Line(i));
        }
        const TTagFields& fields = FieldsOf(index);
        for (const auto& [text, reset] : fields.texts)
            if (data_.*text != (*asRead_).*text) return false;
        for (const auto& [number, reset] : fields.numbers)
            if (data_.*number != (*asRead_).*number) return false;
        return true;
    }

    const TEventData& data_;
    const TReadTagLines* lines_;
    // Where each tag's lines start among those read, and how many there are.
    std::array<std::size_t, KnownTagCount> first_{};
    std::array<std::size_t, KnownTagCount> count_{};
    mutable std::optional<TEventData> asRead_;  // made only for lines the fields would not give
};

}  // namespace

std::string FormatTagDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    std::array<char, 16> buffer;
    return std::string(DateText(year, month, day, buffer));
}

std::string TagSection(const TEventData& data, const std::string& startFen, int plyCount, std::string_view lineEnd) {
    TSectionText out{{}, lineEnd};
    out.text.reserve(512);
    const TReadTags read(data);
    // Each tag: as read when unchanged, else from its fields.
    const auto tag = [&](int index, const auto& write) { read.Write(out, index, write); };
    std::array<char, 16> buffer;
    tag(KnownTag("EVENT"), [&] { AddTag(out, "Event", OrQuestionMark(data.Event)); });
    tag(KnownTag("SITE"), [&] { AddTag(out, "Site", OrQuestionMark(data.Site)); });
    tag(KnownTag("DATE"), [&] { AddTag(out, "Date", DateText(data.Year, data.Month, data.Day, buffer)); });
    tag(KnownTag("ROUND"), [&] { AddTag(out, "Round", OrQuestionMark(data.RoundText)); });
    tag(KnownTag("WHITE"), [&] { AddTag(out, "White", OrQuestionMark(data.White)); });
    tag(KnownTag("BLACK"), [&] { AddTag(out, "Black", OrQuestionMark(data.Black)); });
    tag(KnownTag("RESULT"), [&] { AddTag(out, "Result", data.Result); });
    const auto text = [&](int index, std::string_view name, const std::string& value) {
        tag(index, [&] { AddTagIfAny(out, name, value); });
    };
    const auto number = [&](int index, std::string_view name, std::uint16_t value) {
        tag(index, [&] { AddNumberIfAny(out, name, value); });
    };
    text(KnownTag("ANNOTATOR"), "Annotator", data.Annotator);
    text(KnownTag("WHITENA"), "WhiteNA", data.WhiteNA);
    text(KnownTag("BLACKNA"), "BlackNA", data.BlackNA);
    text(KnownTag("WHITETITLE"), "WhiteTitle", data.WhiteTitle);
    text(KnownTag("BLACKTITLE"), "BlackTitle", data.BlackTitle);
    text(KnownTag("WHITETYPE"), "WhiteType", data.WhiteType);
    text(KnownTag("BLACKTYPE"), "BlackType", data.BlackType);
    text(KnownTag("OPENING"), "Opening", data.Opening);
    text(KnownTag("VARIATION"), "Variation", data.Variation);
    text(KnownTag("SUBVARIATION"), "Subvariation", data.SubVariation);
    text(KnownTag("NIC"), "Nic", data.NIC);
    text(KnownTag("TERMINATION"), "Termination", data.Termination);
    text(KnownTag("MODE"), "Mode", data.Mode);
    text(KnownTag("EVENTSPONSOR"), "EventSponsor", data.EventSponsor);
    text(KnownTag("SECTION"), "Section", data.Section);
    text(KnownTag("STAGE"), "Stage", data.Stage);
    number(KnownTag("BOARD"), "Board", data.BoardNumber);
    number(KnownTag("WHITEUSCF"), "WhiteUSCF", data.WhiteUSCF);
    number(KnownTag("BLACKUSCF"), "BlackUSCF", data.BlackUSCF);
    number(KnownTag("BLACKELO"), "BlackElo", data.BlackElo);
    text(KnownTag("ECO"), "ECO", data.ECO);
    tag(KnownTag("EVENTDATE"), [&] {
        const std::string_view eventDate = DateText(data.EventYear, data.EventMonth, data.EventDay, buffer);
        if (eventDate != "????.??.??") AddTag(out, "EventDate", eventDate);
    });
    // The FEN as read when it still gives the start position; its SetUp goes with it.
    constexpr int fen = KnownTag("FEN"), setUp = KnownTag("SETUP"), plyCountTag = KnownTag("PLYCOUNT");
    const bool fenAsRead = read.Count(fen) == 1 && TagValue(read.First(fen)) == startFen;
    if (fenAsRead) read.WriteLines(out, fen);
    else if (!startFen.empty()) AddTag(out, "FEN", startFen);
    if (fenAsRead || !startFen.empty()) {
        if (read.Count(setUp) == 0) AddTag(out, "SetUp", "1");
        else read.WriteLines(out, setUp);
    }
    tag(KnownTag("TIMECONTROL"), [&] {
        if (data.TimeControlBase != 0)
            AddTag(out, "TimeControl", std::to_string(data.TimeControlBase) + '+' + std::to_string(data.TimeControlIncrement));
    });
    number(KnownTag("WHITEELO"), "WhiteElo", data.WhiteElo);
    tag(KnownTag("METAKEYWORDS"), [&] { AddPieces(out, "MetaKeywords", data.MetaKeywords); });
    tag(KnownTag("METADESCRIPTION"), [&] { AddPieces(out, "MetaDescription", data.MetaDescription); });
    text(KnownTag("WHITEDIFFERENCETOGMT"), "WhiteDifferenceToGMT", data.WhiteDifferenceToGMT);
    text(KnownTag("BLACKDIFFERENCETOGMT"), "BlackDifferenceToGMT", data.BlackDifferenceToGMT);
    text(KnownTag("DATETIMEFORMAT"), "DateTimeFormat", data.DateTimeFormat);
    text(KnownTag("GAMEID"), "GameId", data.GameId);
    text(KnownTag("WHITECLUBID"), "WhiteClubId", data.WhiteClubId);
    text(KnownTag("BLACKCLUBID"), "BlackClubId", data.BlackClubId);
    // A PlyCount the game had follows its moves.
    if (const std::size_t plyLines = read.Count(plyCountTag); plyLines > 0) {
        const bool same = plyCount < 0 || (plyLines == 1 && TagNumber(TagValue(read.First(plyCountTag))) == plyCount);
        if (same) read.WriteLines(out, plyCountTag);
        else AddTag(out, "PlyCount", std::to_string(plyCount));
    }
    if (data.OtherTags)
        for (const std::string& line : *data.OtherTags) out.AddLine(line);
    out.text += lineEnd;
    return std::move(out.text);
}
