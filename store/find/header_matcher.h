#pragma once
// Matching one game against the criteria, from its header record and the facts of its
// moves. The header index runs the same tests over its packed records.

#include <cstdint>
#include <string_view>

#include "store/find/find_criteria.h"
#include "store/find/movetext_facts.h"
#include "store/find/name_folding.h"
#include "store/tags/event_data.h"

// The numbers a search compares; 0 where a tag is missing.
struct TGameFacts {
    TFindDate date;
    TFindResult result = TFindResult::Unknown;
    int eco = -1;  // EcoNumber of the ECO tag
    std::uint16_t whiteElo = 0, blackElo = 0;
    std::uint32_t plies = 0;
    bool comments = false, variations = false;
};
TGameFacts GameFactsOf(const TEventData& header, const TMoveTextFacts& moves);

// Which text criteria a game's names meet (true where there is no criterion).
struct TNameHits {
    bool white = true, black = true, event = true, site = true, annotator = true, round = true;
    bool playerAsWhite = true, playerAsBlack = true;  // the Player criterion against each side
};

// The tests on numbers and the combination of the name hits.
bool FactsMatch(const TFindCriteria& criteria, const TGameFacts& facts);
// Whether any criterion but the names is given: without one every game's facts match.
bool AsksNumbers(const TFindCriteria& criteria);
// Whether a criterion needs the facts of the moves (their number, comments, variations).
bool AsksAboutMoves(const TFindCriteria& criteria);
bool NamesMatch(const TFindCriteria& criteria, const TNameHits& hits);

// The text criteria, folded once.
struct TNameMatchers {
    explicit TNameMatchers(const TFindCriteria& criteria);
    TNameMatcher white, black, player, event, site, annotator, round;
};

class THeaderMatcher {
public:
    // The criteria must have passed FindCriteriaError.
    explicit THeaderMatcher(const TFindCriteria& criteria) : criteria_(criteria), names_(criteria) {}
    bool Matches(const TEventData& header, const TMoveTextFacts& moves) const;

private:
    TFindCriteria criteria_;
    TNameMatchers names_;
};
