// Writing the tag section of a game.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "store/event_data.h"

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

// One tag line, written in place: the line's longest form is made room for at once.
void AddTag(std::string& out, std::string_view name, std::string_view value) {
    const std::size_t start = out.size();
    out.resize(start + name.size() + 2 * value.size() + 7);
    char* at = out.data() + start;
    const auto write = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
    *at++ = '[';
    write(name);
    write(" \"");
    at = WriteEscaped(at, value);
    write("\"]\r\n");
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void AddTagIfAny(std::string& out, std::string_view name, const std::string& value) {
    if (!value.empty()) AddTag(out, name, value);
}

// The decimal text of a number, in buffer.
std::string_view NumberText(unsigned value, std::array<char, 16>& buffer) {
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())};
}

void AddNumberIfAny(std::string& out, std::string_view name, std::uint16_t value) {
    std::array<char, 16> buffer;
    if (value != 0) AddTag(out, name, NumberText(value, buffer));
}

// Long values are cut over several lines of the same tag; reading joins them again.
void AddPieces(std::string& out, std::string_view name, std::string_view value) {
    for (std::size_t from = 0; from < value.size(); from += metaPieceLength)
        AddTag(out, name, value.substr(from, metaPieceLength));
}

const std::string& OrQuestionMark(const std::string& value) {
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
    return {buffer.data(), static_cast<std::size_t>(at - buffer.data())};
}

}  // namespace

std::string FormatTagDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    std::array<char, 16> buffer;
    return std::string(DateText(year, month, day, buffer));
}

std::string TagSection(const TEventData& data, const std::string& startFen) {
    std::string out;
    out.reserve(512);
    AddTag(out, "Event", OrQuestionMark(data.Event));
    AddTag(out, "Site", OrQuestionMark(data.Site));
    std::array<char, 16> buffer;
    AddTag(out, "Date", DateText(data.Year, data.Month, data.Day, buffer));
    AddTag(out, "Round", data.Round == 0 ? std::string_view("-") : NumberText(data.Round, buffer));
    AddTag(out, "White", OrQuestionMark(data.White));
    AddTag(out, "Black", OrQuestionMark(data.Black));
    AddTag(out, "Result", data.Result);
    AddTagIfAny(out, "Annotator", data.Annotator);
    AddTagIfAny(out, "WhiteNA", data.WhiteNA);
    AddTagIfAny(out, "BlackNA", data.BlackNA);
    AddTagIfAny(out, "WhiteTitle", data.WhiteTitle);
    AddTagIfAny(out, "BlackTitle", data.BlackTitle);
    AddTagIfAny(out, "WhiteType", data.WhiteType);
    AddTagIfAny(out, "BlackType", data.BlackType);
    AddTagIfAny(out, "Opening", data.Opening);
    AddTagIfAny(out, "Variation", data.Variation);
    AddTagIfAny(out, "Subvariation", data.SubVariation);
    AddTagIfAny(out, "Nic", data.NIC);
    AddTagIfAny(out, "Termination", data.Termination);
    AddTagIfAny(out, "Mode", data.Mode);
    AddTagIfAny(out, "EventSponsor", data.EventSponsor);
    AddTagIfAny(out, "Section", data.Section);
    AddTagIfAny(out, "Stage", data.Stage);
    AddNumberIfAny(out, "Board", data.BoardNumber);
    AddNumberIfAny(out, "WhiteUSCF", data.WhiteUSCF);
    AddNumberIfAny(out, "BlackUSCF", data.BlackUSCF);
    AddNumberIfAny(out, "BlackElo", data.BlackElo);
    AddTagIfAny(out, "ECO", data.ECO);
    const std::string_view eventDate = DateText(data.EventYear, data.EventMonth, data.EventDay, buffer);
    if (eventDate != "????.??.??") AddTag(out, "EventDate", eventDate);
    if (!startFen.empty()) {
        AddTag(out, "FEN", startFen);
        AddTag(out, "SetUp", "1");
    }
    if (data.TimeControlBase != 0)
        AddTag(out, "TimeControl", std::to_string(data.TimeControlBase) + '+' + std::to_string(data.TimeControlIncrement));
    AddNumberIfAny(out, "WhiteElo", data.WhiteElo);
    AddPieces(out, "MetaKeywords", data.MetaKeywords);
    AddPieces(out, "MetaDescription", data.MetaDescription);
    if (data.OtherTags)
        for (const std::string& line : *data.OtherTags) out.append(line).append("\r\n");
    out += "\r\n";
    return out;
}
