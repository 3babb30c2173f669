/*
 * Decides whether one game meets the search criteria. GameFactsOf reduces the header and the move
 * facts to plain numbers, and FactsMatch tests them against the date, result, ECO, Elo, move-count
 * and presence criteria. THeaderMatcher keeps its own copy of the criteria and folds every text
 * criterion once, through TNameMatchers, when it is built. Matches runs the cheap number tests
 * first. It folds and compares the names only for games that pass, and NamesMatch combines those
 * hits, applying the player-colour rule.
 */
#include "store/find/header_matcher.h"

#include <algorithm>

namespace {

// A negative bound is open: with min -1 and max 2000 every value up to 2000 passes.
bool InRange(const TFindRange& range, int value) {
    return (range.min < 0 || value >= range.min) && (range.max < 0 || value <= range.max);
}

// A game without an Elo is outside every Elo range.
bool EloInRange(const TFindRange& range, int elo) { return range.Open() || (elo > 0 && InRange(range, elo)); }

// Decimal digit groups keep keys in calendar order; a month or day of 0 sorts before every known
// one of its year or month.
int DateKey(std::uint16_t year, int month, int day) { return (year * 100 + month) * 100 + day; }

bool DateMatches(const TFindCriteria& c, const TFindDate& date) {
    // With no bound on either side every game passes, even one without a year.
    if (!c.DateFrom.year && !c.DateTo.year) return true;
    // With a bound, a game without a year cannot be placed, so it fails.
    if (!date.year) return false;
    const int key = DateKey(date.year, date.month, date.day);
    // An upper bound without month or day reaches to the end of its year or month.
    const TFindDate& to = c.DateTo;
    return (!c.DateFrom.year || key >= DateKey(c.DateFrom.year, c.DateFrom.month, c.DateFrom.day)) &&
           (!to.year || key <= DateKey(to.year, to.month ? to.month : 99, to.day ? to.day : 99));
}

// With needs the thing present, Without needs it absent.
bool PresenceMatches(TPresence wanted, bool present) {
    return wanted == TPresence::Any || (wanted == TPresence::With) == present;
}

}  // namespace

TGameFacts GameFactsOf(const TEventData& h, const TMoveTextFacts& moves) {
    TGameFacts facts;
    // Clamped to 99 so each fits a byte and stays inside the two digits DateKey gives it.
    facts.date = {std::uint16_t(h.Year), std::uint8_t(std::min<int>(h.Month, 99)), std::uint8_t(std::min<int>(h.Day, 99))};
    facts.result = ResultOfTag(h.Result);
    facts.eco = EcoNumber(h.ECO);
    facts.whiteElo = h.WhiteElo;
    facts.blackElo = h.BlackElo;
    facts.plies = moves.plies;
    facts.comments = moves.comments;
    facts.variations = moves.variations;
    return facts;
}

bool FactsMatch(const TFindCriteria& c, const TGameFacts& f) {
    if (!DateMatches(c, f.date)) return false;
    // Results is a bit set of wanted results; 0 asks for none.
    if (c.Results && !(c.Results & ResultBit(f.result))) return false;
    // A negative EcoFrom turns the ECO test off; otherwise EcoTo is the inclusive upper end.
    if (c.EcoFrom >= 0 && (f.eco < c.EcoFrom || f.eco > c.EcoTo)) return false;
    if (!EloInRange(c.WhiteElo, f.whiteElo) || !EloInRange(c.BlackElo, f.blackElo)) return false;
    // The average needs both Elos and rounds down: 2401 and 2500 give 2450.
    if (!c.AverageElo.Open() && (!f.whiteElo || !f.blackElo || !InRange(c.AverageElo, (f.whiteElo + f.blackElo) / 2)))
        return false;
    // Plies become moves rounding up: 41 plies are 21 moves, 40 plies are 20.
    if (!InRange(c.Moves, int(f.plies + 1) / 2)) return false;
    return PresenceMatches(c.Comments, f.comments) && PresenceMatches(c.Variations, f.variations);
}

bool AsksNumbers(const TFindCriteria& c) {
    return c.DateFrom.year || c.DateTo.year || c.Results || c.EcoFrom >= 0 || c.EcoTo >= 0 || !c.WhiteElo.Open() ||
           !c.BlackElo.Open() || !c.AverageElo.Open() || !c.Moves.Open() || c.Comments != TPresence::Any ||
           c.Variations != TPresence::Any;
}

bool AsksAboutMoves(const TFindCriteria& c) {
    return !c.Moves.Open() || c.Comments != TPresence::Any || c.Variations != TPresence::Any;
}

bool NamesMatch(const TFindCriteria& c, const TNameHits& h) {
    // Every text criterion must hit; an inactive matcher left its hit true.
    if (!(h.white && h.black && h.event && h.site && h.annotator && h.round)) return false;
    switch (c.PlayerColour) {
    case TPlayerColour::White: return h.playerAsWhite;
    case TPlayerColour::Black: return h.playerAsBlack;
    // Without a colour the player may be on either side.
    default: return h.playerAsWhite || h.playerAsBlack;
    }
}

TNameMatchers::TNameMatchers(const TFindCriteria& c)
    : white(c.White, c.Exact, c.IgnoreAccents), black(c.Black, c.Exact, c.IgnoreAccents),
      player(c.Player, c.Exact, c.IgnoreAccents), event(c.Event, c.Exact, c.IgnoreAccents),
      site(c.Site, c.Exact, c.IgnoreAccents), annotator(c.Annotator, c.Exact, c.IgnoreAccents),
      round(c.Round, c.Exact, c.IgnoreAccents) {}

bool THeaderMatcher::Matches(const TEventData& h, const TMoveTextFacts& moves) const {
    // Numbers first: the names are folded only for games that pass them.
    if (!FactsMatch(criteria_, GameFactsOf(h, moves))) return false;
    TNameHits hits;
    hits.white = names_.white.Matches(h.White);
    hits.black = names_.black.Matches(h.Black);
    hits.event = names_.event.Matches(h.Event);
    hits.site = names_.site.Matches(h.Site);
    hits.annotator = names_.annotator.Matches(h.Annotator);
    hits.round = names_.round.Matches(h.RoundText);
    // The Player pattern is tried against both sides; NamesMatch picks by colour.
    hits.playerAsWhite = names_.player.Matches(h.White);
    hits.playerAsBlack = names_.player.Matches(h.Black);
    return NamesMatch(criteria_, hits);
}
