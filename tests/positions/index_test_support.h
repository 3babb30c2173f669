#pragma once
// Game files read for the position tests, the index built from them, and the plain count
// the index must agree with: every game replayed move by move through the notation.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "notation/game/notation.h"
#include "positions/build/index_builder.h"
#include "positions/key/position_key.h"
#include "positions/query/position_index.h"
#include "store/list/game_list.h"

namespace positions_test {

inline std::vector<std::string> GameTexts(const std::string& file) {
    TGameList list;
    list.SetReadingOnly(true);
    list.OpenFile(file);
    std::vector<std::string> texts;
    std::string text;
    std::int32_t id = -1;
    for (std::int64_t entry = 0; entry < list.EntryCount(); ++entry) texts.push_back(list.GetGame(entry, id, text) ? text : "");
    return texts;
}

inline std::vector<std::byte> IndexBytes(const std::vector<std::string>& texts) {
    positions::TPositionIndexBuilder builder;
    for (const std::string& text : texts) builder.AddGame(text);
    return builder.Finish();
}

// The same index built through sorted runs of runPostings postings spilled to folder and
// merged; runs tells how many there were.
inline std::vector<std::byte> IndexBytesThroughRuns(const std::vector<std::string>& texts, const std::string& folder,
                                                    std::uint64_t runPostings, std::uint64_t& runs) {
    positions::TPositionIndexBuilder builder;
    builder.SpillTo(folder, runPostings);
    for (const std::string& text : texts) builder.AddGame(text);
    // The last run is merged from memory when the index is written.
    runs = builder.RunCount() + 1;
    std::vector<std::byte> bytes = builder.Finish();
    EXPECT_EQ(builder.Error(), "");
    return bytes;
}

struct TPlainCount {
    // key -> move -> totals; key -> game -> first ply.
    std::map<positions::TPositionKey, std::map<positions::TMoveCode, positions::TMoveTotals>> moves;
    std::map<positions::TPositionKey, std::map<std::uint32_t, std::uint16_t>> games;
    std::vector<positions::TPositionKey> keysInOrder;  // every position met, game by game
};

// Walks each game with the notation's own cursor, independent of the index's replay.
inline TPlainCount CountByReplay(const std::vector<std::string>& texts) {
    TPlainCount count;
    TNotation game;
    game.LayoutOnLoad = false;
    for (std::uint32_t number = 0; number < texts.size(); ++number) {
        game.LoadGame(texts[number]);
        TEventData header = game.Header;
        positions::TGameFacts facts;
        facts.whiteElo = header.WhiteElo;
        facts.blackElo = header.BlackElo;
        facts.year = header.Year;
        facts.result = header.Result == "1-0" ? positions::ResultWhiteWins
                       : header.Result == "0-1" ? positions::ResultBlackWins
                       : header.Result == "1/2-1/2" ? positions::ResultDraw : positions::ResultUnknown;
        std::map<std::pair<positions::TPositionKey, positions::TMoveCode>, bool> seen;
        std::uint16_t ply = 0;
        PBaum next = game.RootLine != nullptr ? game.RootLine->First : nullptr;
        while (true) {
            const positions::TPositionKey key = positions::PositionKey(game.CurrentBoard, game.CurrentZug);
            count.keysInOrder.push_back(key);
            count.games[key].emplace(number, ply);
            if (next == nullptr) break;
            const positions::TMoveCode move = positions::EncodeMove(next->Zug);
            if (!seen[{key, move}]) {
                seen[{key, move}] = true;
                count.moves[key][move].Add(facts);
            }
            game.StepForward(next);
            next = next->Next;
            ++ply;
        }
    }
    return count;
}

}  // namespace positions_test
