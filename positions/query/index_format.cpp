/*
 * Sums the per-move totals kept by the index, either from one game's facts or by merging another
 * set of totals. Elo and year keep a sum and a count of their own, so an average divides only by
 * the games that knew the value.
 */
#include "positions/query/index_format.h"

namespace positions {

void TMoveTotals::Add(const TGameFacts& game) {
    ++games;
    whiteWins += game.result == ResultWhiteWins;
    draws += game.result == ResultDraw;
    blackWins += game.result == ResultBlackWins;
    // A zero Elo or year means unknown, so it adds neither to the sum nor to the count.
    if (game.whiteElo != 0) ++whiteEloCount, whiteEloSum += game.whiteElo;
    if (game.blackElo != 0) ++blackEloCount, blackEloSum += game.blackElo;
    if (game.year != 0) ++yearCount, yearSum += game.year;
}

void TMoveTotals::Add(const TMoveTotals& other) {
    games += other.games;
    whiteWins += other.whiteWins;
    draws += other.draws;
    blackWins += other.blackWins;
    whiteEloCount += other.whiteEloCount;
    blackEloCount += other.blackEloCount;
    yearCount += other.yearCount;
    whiteEloSum += other.whiteEloSum;
    blackEloSum += other.blackEloSum;
    yearSum += other.yearSum;
}

}  // namespace positions
