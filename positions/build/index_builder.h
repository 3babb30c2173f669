#pragma once
// Building a position index: every game read and its main line replayed, each position
// with the move played from it and the game, then sorted into buckets and the positions
// many games reach summed per move, so that a tree query is a look-up.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "notation/game/notation.h"
#include "positions/build/posting_table.h"
#include "positions/query/index_format.h"

namespace positions {

// Where the index's bytes go; false on a write error, which ends the writing.
using TIndexSink = std::function<bool(const void* data, std::size_t size)>;

class TPositionIndexBuilder {
public:
    TPositionIndexBuilder();

    // The next entry of the file (entries are numbered from 0 in the order given). A game
    // with a reading error keeps the moves read before it.
    void AddGame(std::string_view text);
    // An entry without a game to index: deleted, or too long to read.
    void AddAbsent();
    // Indexes a game already read into game (it is left as it was).
    void AddReadGame(const TNotation& game);

    std::uint64_t GameCount() const { return facts_.size(); }
    // Sorts what was added and writes the index; the builder is empty afterwards.
    bool Write(const TIndexSink& sink);
    std::vector<std::byte> Finish();

private:
    void SumFrequentPositions(std::span<const TRawPosting> postings, std::vector<TAggregate>& sums) const;

    TNotation reader_;
    std::vector<TGameFacts> facts_;
    TPostingTable postings_;
};

}  // namespace positions
