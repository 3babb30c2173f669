// Reading one tag line into the header record.
#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <string_view>
#include <utility>

#include "store/tags/event_data.h"
#include "store/text/byte_search.h"
#include "store/text/text_trim.h"

namespace {

// How a rule stores its value. Text replaces the field. TextOrUnknown does the same but leaves the
// field empty for "?". Append adds to what earlier lines left. Round fills a text and a number
// field. The date, ply-count and time-control actions fill fixed fields of their own. Ignore
// stores nothing.
enum class TagAction { Text, TextOrUnknown, Number, Round, Append, PlyCount, Date, EventDate, TimeControl, Ignore };

// Each member pointer is the one the action writes through and is null where the action does not
// use it; AddKnownTagFields reads them to learn which fields a tag sets.
struct TagRule {
    std::string_view prefix;  // "[" + upper-case tag name + " "
    TagAction action;
    std::string TEventData::*text = nullptr;
    std::uint16_t TEventData::*number = nullptr;
};

// Tried in this order; the first prefix that matches wins.
constexpr std::array<TagRule, KnownTagCount> tagRules{{
    {"[EVENT ", TagAction::TextOrUnknown, &TEventData::Event},
    {"[SITE ", TagAction::TextOrUnknown, &TEventData::Site},
    {"[WHITE ", TagAction::TextOrUnknown, &TEventData::White},
    {"[BLACK ", TagAction::TextOrUnknown, &TEventData::Black},
    {"[ANNOTATOR ", TagAction::Text, &TEventData::Annotator},
    {"[WHITENA ", TagAction::Text, &TEventData::WhiteNA},
    {"[BLACKNA ", TagAction::Text, &TEventData::BlackNA},
    {"[WHITETITLE ", TagAction::Text, &TEventData::WhiteTitle},
    {"[BLACKTITLE ", TagAction::Text, &TEventData::BlackTitle},
    {"[WHITETYPE ", TagAction::Text, &TEventData::WhiteType},
    {"[BLACKTYPE ", TagAction::Text, &TEventData::BlackType},
    {"[OPENING ", TagAction::Text, &TEventData::Opening},
    {"[VARIATION ", TagAction::Text, &TEventData::Variation},
    {"[SUBVARIATION ", TagAction::Text, &TEventData::SubVariation},
    {"[NIC ", TagAction::Text, &TEventData::NIC},
    {"[TERMINATION ", TagAction::Text, &TEventData::Termination},
    {"[MODE ", TagAction::Text, &TEventData::Mode},
    {"[EVENTSPONSOR ", TagAction::Text, &TEventData::EventSponsor},
    {"[SECTION ", TagAction::Text, &TEventData::Section},
    {"[STAGE ", TagAction::Text, &TEventData::Stage},
    {"[RESULT ", TagAction::Text, &TEventData::Result},
    {"[WHITEELO ", TagAction::Number, nullptr, &TEventData::WhiteElo},
    {"[BLACKELO ", TagAction::Number, nullptr, &TEventData::BlackElo},
    {"[PLYCOUNT ", TagAction::PlyCount},
    {"[DATE ", TagAction::Date},
    {"[ROUND ", TagAction::Round, &TEventData::RoundText, &TEventData::Round},
    {"[BOARD ", TagAction::Number, nullptr, &TEventData::BoardNumber},
    {"[WHITEUSCF ", TagAction::Number, nullptr, &TEventData::WhiteUSCF},
    {"[BLACKUSCF ", TagAction::Number, nullptr, &TEventData::BlackUSCF},
    {"[ECO ", TagAction::Text, &TEventData::ECO},
    {"[FEN ", TagAction::Text, &TEventData::FEN},
    {"[METAKEYWORDS ", TagAction::Append, &TEventData::MetaKeywords},
    {"[METADESCRIPTION ", TagAction::Append, &TEventData::MetaDescription},
    {"[WHITECLUBID ", TagAction::Append, &TEventData::WhiteClubId},
    {"[BLACKCLUBID ", TagAction::Append, &TEventData::BlackClubId},
    {"[SETUP ", TagAction::Ignore},
    {"[EVENTDATE ", TagAction::EventDate},
    {"[TIMECONTROL ", TagAction::TimeControl},
    {"[WHITEDIFFERENCETOGMT ", TagAction::Text, &TEventData::WhiteDifferenceToGMT},
    {"[BLACKDIFFERENCETOGMT ", TagAction::Text, &TEventData::BlackDifferenceToGMT},
    {"[DATETIMEFORMAT ", TagAction::Text, &TEventData::DateTimeFormat},
    {"[GAMEID ", TagAction::Text, &TEventData::GameId},
}};

// Rule i must carry KnownTagNames[i], because ReadKnownTag, StoreKnownTagValue and
// AddKnownTagFields index tagRules by the known tag index, and ParseTagLine derives that index
// from a rule's place; a reordering fails to compile here.
constexpr bool RulesFollowTheKnownNames() {
    for (std::size_t i = 0; i < tagRules.size(); ++i) {
        const std::string_view prefix = tagRules[i].prefix;
        if (prefix.substr(1, prefix.size() - 2) != KnownTagNames[i]) return false;
    }
    return true;
}
static_assert(RulesFollowTheKnownNames());

// The tag name of a line "[Name ...", ASCII upper-cased into buffer; empty when the line
// holds no name followed by a blank, or one longer than any known name.
std::string_view UpperCasedName(std::string_view line, std::array<char, 24>& buffer) {
    const std::size_t blank = line.find(' ');
    // The name runs from after "[" to the first blank, blank - 1 bytes, at most the buffer's 24.
    // "[WhiteElo "2700"]" has its blank at 9 and gives "WHITEELO". "[ ..." gives an empty name and
    // so goes to OtherTags.
    if (line.empty() || line.front() != '[' || blank == std::string_view::npos || blank - 1 > buffer.size())
        return {};
    for (std::size_t i = 1; i < blank; ++i) {
        const char c = line[i];
        buffer[i - 1] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return {buffer.data(), blank - 1};
}

// The first double quote of a line (its size when there is none).
std::size_t OpeningQuote(std::string_view line) { return FindFirstOf3(line, 0, '"', '"', '"'); }

std::size_t QuoteOrBackslash(std::string_view line, std::size_t from) { return FindFirstOf3(line, from, '"', '\\', '\\'); }

// The name part of a rule's prefix "[NAME ".
std::string_view RuleName(const TagRule& rule) { return rule.prefix.substr(1, rule.prefix.size() - 2); }

// An empty view for a from at or past the end, so a short date such as "?" reads as 0 in each part
// instead of making substr throw.
std::string_view Part(std::string_view text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string_view{};
}

// Only leading blanks are skipped; a trailing one, as in "2700 ", makes the text no number, and
// the result is 0.
std::int32_t WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // A text that starts with none of the characters a number may start with, such as
    // the "??" of an unknown month, is no number.
    const bool mayBeNumber = !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '+' ||
                                               text.front() == '-');
    if (!mayBeNumber) return 0;
    // from_chars takes no "+", so it is dropped here; "+-5" and a lone "+" give 0.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return 0;
    }
    // Plain digits, as nearly every date and rating is, are added up without the library.
    if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::accumulate(text.begin(), text.end(), std::int32_t(0), [](std::int32_t sum, char c) { return sum * 10 + (c - '0'); });
    // Longer, negative or mixed texts go to from_chars, which must consume the whole text as an
    // integer that fits in 32 bits. "12a" and "99999999999" give 0, and "-5" gives -5. The
    // nine-digit limit keeps the fast sum below 2^31.
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The fast path checks only the digit places, so any byte at places 4 and 7 is taken as a
// separator.
void ReadDate(std::string_view value, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
    // "YYYY.MM.DD" with every digit there, as most dates are, is read by place.
    if (value.size() == 10 && std::all_of(value.begin(), value.begin() + 4, IsDigit) && IsDigit(value[5]) &&
        IsDigit(value[6]) && IsDigit(value[8]) && IsDigit(value[9])) {
        const auto digit = [&value](std::size_t at) { return value[at] - '0'; };
        year = static_cast<std::uint16_t>(((digit(0) * 10 + digit(1)) * 10 + digit(2)) * 10 + digit(3));
        month = static_cast<std::uint16_t>(digit(5) * 10 + digit(6));
        day = static_cast<std::uint16_t>(digit(8) * 10 + digit(9));
        return;
    }
    year = static_cast<std::uint16_t>(WholeNumber(Part(value, 0, 4)));
    month = static_cast<std::uint16_t>(WholeNumber(Part(value, 5, 2)));
    day = static_cast<std::uint16_t>(WholeNumber(Part(value, 8, 2)));
}

// Only "base+increment" sets the fields, "300+2" giving 300 and 2; a value without "+" leaves them
// as they were.
void ReadTimeControl(std::string_view value, TEventData& data) {
    const std::size_t plus = value.find('+');
    if (plus == std::string_view::npos) return;
    data.TimeControlBase = static_cast<std::uint16_t>(WholeNumber(TrimBlanks(value.substr(0, plus))));
    data.TimeControlIncrement = static_cast<std::uint16_t>(WholeNumber(TrimBlanks(value.substr(plus + 1))));
}

// The quoted value of a tag line; the line's own bytes when it holds no backslash, else
// unescaped into spare.
std::string_view ValueView(std::string_view line, std::string& spare) {
    const std::size_t open = OpeningQuote(line);
    if (open == line.size()) return {};
    const std::size_t close = QuoteOrBackslash(line, open + 1);
    // The first quote or backslash after the opening quote decides: a closing quote or the line's
    // end means no escape, and the value is a slice of the line itself.
    if (close == line.size() || line[close] == '"') return line.substr(open + 1, close - open - 1);
    // Otherwise the whole value is unescaped from the opening quote and appended, so spare must
    // come in empty; Apply passes a fresh one.
    AppendTagValue(line, spare);
    return spare;
}

// The tag's value, unescaped, stored in the field or fields the rule names.
void ApplyValue(const TagRule& rule, std::string_view value, TEventData& data) {
    switch (rule.action) {
    case TagAction::Text:
    case TagAction::TextOrUnknown: {
        // The field's buffer is reused from game to game.
        std::string& field = data.*rule.text;
        field.clear();
        // A "?" for Event, Site, White or Black leaves the field empty; the reset value, such as
        // "N.N." for a player, is not put back.
        if (rule.action == TagAction::TextOrUnknown && value == "?") break;
        field.append(value);
        break;
    }
    // The cast keeps the low 16 bits, so -1 becomes 65535; a text that is no number gives 0.
    case TagAction::Number: data.*rule.number = static_cast<std::uint16_t>(WholeNumber(value)); break;
    case TagAction::Round:
        // Rounds such as "1.2" are kept as text; the number only sorts.
        (data.*rule.text).assign(value);
        data.*rule.number = static_cast<std::uint16_t>(WholeNumber(value));
        break;
    case TagAction::Append: data.*rule.text += value; break;
    case TagAction::PlyCount: {
        const std::int32_t plies = WholeNumber(value);
        // 81 plies give 41 and 80 give 41 too; 0, a negative count or a text that is no number
        // gives 0.
        data.MoveCount = plies > 0 ? static_cast<std::uint16_t>(plies / 2 + 1) : 0;
        break;
    }
    case TagAction::Date: ReadDate(value, data.Year, data.Month, data.Day); break;
    case TagAction::EventDate: ReadDate(value, data.EventYear, data.EventMonth, data.EventDay); break;
    case TagAction::TimeControl: ReadTimeControl(value, data); break;
    default: break;
    }
}

void Apply(const TagRule& rule, std::string_view line, TEventData& data) {
    std::string spare;
    ApplyValue(rule, ValueView(line, spare), data);
}

}  // namespace

std::uint16_t TagNumber(const std::string& text) {
    return static_cast<std::uint16_t>(WholeNumber(text));
}

std::string TagValue(std::string_view line) {
    std::string value;
    AppendTagValue(line, value);
    return value;
}

void AppendTagValue(std::string_view line, std::string& value) {
    const std::size_t open = OpeningQuote(line);
    if (open == line.size()) return;
    // Runs without a backslash are copied whole.
    for (std::size_t i = open + 1; i < line.size() && line[i] != '"';) {
        const std::size_t stop = QuoteOrBackslash(line, i);
        value.append(line.substr(i, stop - i));
        i = stop;
        if (i >= line.size() || line[i] == '"') break;
        // A backslash before anything other than a quote or a backslash, or at the line's end, is
        // kept as itself.
        const bool escaped = i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\');
        if (escaped) ++i;
        value += line[i++];
    }
}

// index must lie in 0 to KnownTagCount - 1. The line's name is not checked against it, and unlike
// ParseTagLine this does not add the line to ReadTagLines.
void ReadKnownTag(TEventData& data, int index, std::string_view line) {
    Apply(tagRules[static_cast<std::size_t>(index)], line, data);
}

void StoreKnownTagValue(TEventData& data, int index, std::string_view value) {
    ApplyValue(tagRules[static_cast<std::size_t>(index)], value, data);
}

void AddKnownTagFields(int index, TTagFields& fields) {
    // Reset values come from a default-built record. The rule's own pointers come first, then the
    // fields its action derives: "DATE" adds Year, Month and Day, "ROUND" adds RoundText and
    // Round, and "SETUP" adds none.
    static const TEventData reset;
    const TagRule& rule = tagRules[static_cast<std::size_t>(index)];
    if (rule.text) fields.texts.emplace_back(rule.text, reset.*rule.text);
    const auto addNumbers = [&](std::initializer_list<std::uint16_t TEventData::*> numbers) {
        for (const auto number : numbers) fields.numbers.emplace_back(number, reset.*number);
    };
    if (rule.number) addNumbers({rule.number});
    switch (rule.action) {
    case TagAction::PlyCount: addNumbers({&TEventData::MoveCount}); break;
    case TagAction::Date: addNumbers({&TEventData::Year, &TEventData::Month, &TEventData::Day}); break;
    case TagAction::EventDate: addNumbers({&TEventData::EventYear, &TEventData::EventMonth, &TEventData::EventDay}); break;
    case TagAction::TimeControl: addNumbers({&TEventData::TimeControlBase, &TEventData::TimeControlIncrement}); break;
    default: break;
    }
}

// Names are matched by their length first, then by their ASCII upper-case letters.
void ParseTagLine(TEventData& data, std::string_view line) {
    std::array<char, 24> buffer;
    const std::string_view name = UpperCasedName(line, buffer);
    if (!name.empty()) {
        for (const TagRule& rule : tagRules) {
            // The size and first-letter tests turn away most rules before the full compare; "[Date
            // ..." gives "DATE", size 4, which only prefixes of size 6 such as "[DATE " pass.
            if (rule.prefix.size() == name.size() + 2 && rule.prefix[1] == name[0] && RuleName(rule) == name) {
                Apply(rule, line, data);
                // The rule's place in tagRules is its known tag index, as RulesFollowTheKnownNames
                // ensures; the line is recorded only after its value is stored.
                if (data.ReadTagLines) data.ReadTagLines->Add(int(&rule - tagRules.data()), line);
                return;
            }
        }
    }
    // Names that match no rule, and lines UpperCasedName rejects, such as one without a blank, are
    // kept whole; with no list they are dropped.
    if (data.OtherTags) data.OtherTags->emplace_back(line);
}
