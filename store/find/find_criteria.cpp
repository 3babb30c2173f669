/*
 * Parses and checks the text forms of find criteria: dates, ECO codes and ranges, and result
 * lists. Each parser fills its output and returns an empty string on success, or an English
 * message that quotes the bad input. FindCriteriaError checks a filled TFindCriteria as a whole
 * with the same limits, for criteria that did not come through the parsers.
 */
#include "store/find/find_criteria.h"

#include <charconv>

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int Number(std::string_view digits) {
    int value = 0;
    // The callers pass only digits of at most four characters, so no overflow occurs.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// A date part of "??" or "?" is not given.
bool Unknown(std::string_view part) { return !part.empty() && part.find_first_not_of('?') == std::string_view::npos; }

std::string DateValueError(const TFindDate& date, std::string_view shown) {
    const std::string quoted = "the date \"" + std::string(shown) + "\"";
    // A year of 0 here means the year was missing or given as zeros.
    if (date.year == 0 || date.year > 9999) return quoted + " has no year from 1 to 9999";
    if (date.month > 12) return quoted + " has no month " + std::to_string(date.month) + " (1 to 12)";
    if (date.day > 31) return quoted + " has no day " + std::to_string(date.day) + " (1 to 31)";
    if (date.day && !date.month) return quoted + " gives a day without a month";
    return {};
}

std::string RangeError(const TFindRange& range, const char* what, int limit) {
    // -1 stands for an open end, so it passes the check.
    for (const int end : {range.min, range.max})
        if (end < -1 || end > limit)
            return std::string(what) + " " + std::to_string(end) + " is not between 0 and " + std::to_string(limit);
    if (range.min >= 0 && range.max >= 0 && range.min > range.max)
        return std::string(what) + " from " + std::to_string(range.min) + " to " + std::to_string(range.max) +
               " is an empty range";
    return {};
}

// For example 2023.5.7 gives 20230507; a month or day that is not given, 0, sorts before any given
// one.
int DateOrder(const TFindDate& d) { return (d.year * 100 + d.month) * 100 + d.day; }

std::string EcoText(int number) {
    // For example 312 gives "D12".
    return std::string(1, char('A' + number / 100)) + char('0' + number / 10 % 10) + char('0' + number % 10);
}

}  // namespace

TFindResult ResultOfTag(std::string_view value) {
    if (value == "1-0") return TFindResult::WhiteWins;
    if (value == "0-1") return TFindResult::BlackWins;
    if (value == "1/2-1/2" || value == "1/2" || value == "\xC2\xBD-\xC2\xBD" || value == "=") return TFindResult::Draw;
    return TFindResult::Unknown;
}

std::string ParseFindDate(std::string_view text, TFindDate& date) {
    // Cleared first so a failed parse leaves no part of an earlier date.
    date = {};
    std::string_view parts[3];
    std::size_t count = 0, start = 0;
    while (count < 3) {
        const std::size_t dot = text.find('.', start);
        // For example "2023.05" gives the parts "2023" and "05", with count 2.
        parts[count++] = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
        // A dot after the third part makes a fourth part.
        if (count == 3) return "the date \"" + std::string(text) + "\" has more than three parts";
    }
    const std::size_t widths[3] = {4, 2, 2};
    int values[3] = {0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        if (Unknown(parts[i]) && i > 0) continue;
        // Widths are upper bounds only, so "2023.5" is accepted; at most four digits keep the
        // uint16 and uint8 casts below in range.
        if (!AllDigits(parts[i]) || parts[i].size() > widths[i])
            return "the date \"" + std::string(text) + "\" is not of the form YYYY, YYYY.MM or YYYY.MM.DD";
        values[i] = Number(parts[i]);
    }
    date = {std::uint16_t(values[0]), std::uint8_t(values[1]), std::uint8_t(values[2])};
    return DateValueError(date, text);
}

int EcoNumber(std::string_view text) {
    // For example "B07" gives 107. Only the first three characters are read, so ParseEcoRange
    // checks the length itself.
    if (text.size() < 3 || text[0] < 'A' || text[0] > 'E' || !AllDigits(text.substr(1, 2))) return -1;
    return (text[0] - 'A') * 100 + Number(text.substr(1, 2));
}

std::string ParseEcoRange(std::string_view text, int& from, int& to) {
    // Without ".." the single code is both ends of the range.
    const std::size_t dots = text.find("..");
    const std::string_view first = text.substr(0, dots);
    const std::string_view last = dots == std::string_view::npos ? first : text.substr(dots + 2);
    for (const std::string_view code : {first, last})
        if (code.size() != 3 || EcoNumber(code) < 0)
            return "the ECO code \"" + std::string(code) + "\" is not one of A00 to E99";
    from = EcoNumber(first);
    to = EcoNumber(last);
    if (from > to) return "the ECO range " + std::string(text) + " is empty";
    return {};
}

std::string ParseResults(std::string_view text, unsigned& results) {
    results = 0;
    std::size_t start = 0;
    // Using <= lets an empty text or a trailing comma yield an empty piece, which is rejected.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view one = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const TFindResult result = ResultOfTag(one);
        if (result == TFindResult::Unknown && one != "*")
            return "the result \"" + std::string(one) + "\" is not one of 1-0, 0-1, 1/2-1/2, *";
        // "*" maps to Unknown and sets that result's bit; for example "1-0,*" sets the WhiteWins
        // and Unknown bits.
        results |= ResultBit(result);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return {};
}

std::string FindCriteriaError(const TFindCriteria& c) {
    for (const TFindDate* date : {&c.DateFrom, &c.DateTo}) {
        // A year of 0 means the bound is absent, which is allowed only with no month or day.
        if (date->year == 0 && (date->month || date->day)) return "a date bound without a year";
        if (date->year == 0) continue;
        const std::string shown = std::to_string(date->year) + "." + std::to_string(date->month) + "." +
                                  std::to_string(date->day);
        if (std::string why = DateValueError(*date, shown); !why.empty()) return why;
    }
    if (c.DateFrom.year && c.DateTo.year && DateOrder(c.DateFrom) > DateOrder(c.DateTo))
        return "the date range ends before it starts";
    for (const int eco : {c.EcoFrom, c.EcoTo})
        if (eco < -1 || eco > 499) return "an ECO code is one of A00 to E99";
    if (c.EcoFrom >= 0 && c.EcoTo >= 0 && c.EcoFrom > c.EcoTo)
        return "the ECO range " + EcoText(c.EcoFrom) + ".." + EcoText(c.EcoTo) + " is empty";
    // Only the four lowest bits name results.
    if (c.Results >= 1u << 4) return "an unknown result";
    const struct {
        const TFindRange& range;
        const char* what;
        int limit;
    } ranges[] = {{c.WhiteElo, "White's Elo", FindEloLimit},
                  {c.BlackElo, "Black's Elo", FindEloLimit},
                  {c.AverageElo, "the average Elo", FindEloLimit},
                  {c.Moves, "the number of moves", FindMovesLimit}};
    for (const auto& r : ranges)
        if (std::string why = RangeError(r.range, r.what, r.limit); !why.empty()) return why;
    return {};
}
