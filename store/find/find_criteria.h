#pragma once
// What a header search asks for: every criterion optional, all of them combined with AND.
// The record is filled by the command line or a panel; FindCriteriaError says whether it
// may be searched at all.

#include <cstdint>
#include <string>
#include <string_view>

enum class TPlayerColour { Either, White, Black };
enum class TPresence { Any, With, Without };

// A game's result as the search knows it; the criterion is a set of their bits.
enum class TFindResult : std::uint8_t { Unknown = 0, WhiteWins = 1, BlackWins = 2, Draw = 3 };
constexpr unsigned ResultBit(TFindResult result) { return 1u << unsigned(result); }
// "1-0", "0-1", "1/2-1/2" (also "1/2", "½-½", "=") and "*"; Unknown for anything else.
TFindResult ResultOfTag(std::string_view value);

// A date or a date bound; 0 where a part is not given ("2019" leaves month and day 0).
struct TFindDate {
    std::uint16_t year = 0;
    std::uint8_t month = 0, day = 0;
};

// An inclusive range of whole numbers; -1 for an open end.
struct TFindRange {
    int min = -1, max = -1;
    bool Open() const { return min < 0 && max < 0; }
};

struct TFindCriteria {
    // Text criteria: empty means none. Substrings unless Exact (the whole name).
    std::string White, Black, Player;
    TPlayerColour PlayerColour = TPlayerColour::Either;  // the colour Player had
    std::string Event, Site, Annotator, Round;
    bool Exact = false;
    bool IgnoreAccents = false;  // "Dvořák" finds "Dvorak" and the other way round
    // A game is in the date range when its date, unknown parts counted as 0, lies between
    // the bounds; a bound without month or day covers the whole year or month.
    TFindDate DateFrom, DateTo;  // year 0: no bound
    unsigned Results = 0;  // ResultBit()s; 0: any result
    int EcoFrom = -1, EcoTo = -1;  // 0 (A00) to 499 (E99); -1: no bound
    TFindRange WhiteElo, BlackElo, AverageElo;
    TFindRange Moves;  // whole moves: plies + 1 halved
    TPresence Comments = TPresence::Any, Variations = TPresence::Any;
};

constexpr int FindEloLimit = 4000;
constexpr int FindMovesLimit = 1000;

// Why the criteria cannot be searched (a bad date, ECO or range), or "" when they can.
std::string FindCriteriaError(const TFindCriteria& criteria);

// Readers of the criteria's texts; each returns "" or what is wrong with the text.
// "2019", "2019.05", "2019.05.17" ("??" parts count as not given).
std::string ParseFindDate(std::string_view text, TFindDate& date);
// "B90" or "B90..B99"; codes are A00 to E99.
std::string ParseEcoRange(std::string_view text, int& from, int& to);
// The ECO code's number (A00 is 0), -1 when text does not start with one.
int EcoNumber(std::string_view text);
// "1-0,1/2-1/2": a set of results.
std::string ParseResults(std::string_view text, unsigned& results);
