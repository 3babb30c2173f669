// Writing the tag section of a game.
#include <string_view>

#include "store/event_data.h"

namespace {

constexpr std::size_t metaPieceLength = 150;

// A line end typed into a value would end the tag line early: it becomes a blank. Most
// values hold nothing to change and are copied whole.
void AppendEscaped(std::string& out, std::string_view value) {
    for (std::size_t from = 0;;) {
        std::size_t at = from;
        while (at < value.size() && value[at] != '"' && value[at] != '\\' && value[at] != '\r' && value[at] != '\n') ++at;
        out.append(value.substr(from, at - from));
        if (at == value.size()) return;
        const char c = value[at];
        if (c == '\r' || c == '\n') {
            out += ' ';
        } else {
            out += '\\';
            out += c;
        }
        from = at + 1;
    }
}

void AddTag(std::string& out, std::string_view name, std::string_view value) {
    out += '[';
    out += name;
    out += " \"";
    AppendEscaped(out, value);
    out += "\"]\r\n";
}

void AddTagIfAny(std::string& out, std::string_view name, const std::string& value) {
    if (!value.empty()) AddTag(out, name, value);
}

void AddNumberIfAny(std::string& out, std::string_view name, std::uint16_t value) {
    if (value != 0) AddTag(out, name, std::to_string(value));
}

// Long values are cut over several lines of the same tag; reading joins them again.
void AddPieces(std::string& out, std::string_view name, std::string_view value) {
    for (std::size_t from = 0; from < value.size(); from += metaPieceLength)
        AddTag(out, name, value.substr(from, metaPieceLength));
}

std::string TwoDigits(std::uint16_t value) {
    if (value == 0) return "??";
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

const std::string& OrQuestionMark(const std::string& value) {
    static const std::string questionMark = "?";
    return value.empty() ? questionMark : value;
}

}  // namespace

std::string FormatTagDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    return (year == 0 ? std::string("????") : std::to_string(year)) + '.' + TwoDigits(month) + '.' + TwoDigits(day);
}

std::string TagSection(const TEventData& data, const std::string& startFen) {
    std::string out;
    out.reserve(512);
    AddTag(out, "Event", OrQuestionMark(data.Event));
    AddTag(out, "Site", OrQuestionMark(data.Site));
    AddTag(out, "Date", FormatTagDate(data.Year, data.Month, data.Day));
    AddTag(out, "Round", data.Round == 0 ? std::string("-") : std::to_string(data.Round));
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
    const std::string eventDate = FormatTagDate(data.EventYear, data.EventMonth, data.EventDay);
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
