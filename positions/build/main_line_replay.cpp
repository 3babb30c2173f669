/*
 * Copies a game header's ratings, year and result into the per-game facts the index keeps.
 */
#include "positions/build/main_line_replay.h"

namespace positions {

TGameFacts FactsOf(const TEventData& header) {
    TGameFacts facts;
    facts.whiteElo = header.WhiteElo;
    facts.blackElo = header.BlackElo;
    facts.year = header.Year;
    facts.flags = GameIndexed;
    // Any other Result text, such as "*", leaves result as TGameFacts sets it.
    if (header.Result == "1-0") facts.result = ResultWhiteWins;
    else if (header.Result == "1/2-1/2") facts.result = ResultDraw;
    else if (header.Result == "0-1") facts.result = ResultBlackWins;
    return facts;
}

}  // namespace positions
