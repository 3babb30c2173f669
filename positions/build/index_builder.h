#pragma once
// Building a position index: every game read and its main line replayed, each position
// with the move played from it and the game, then sorted into buckets and the positions
// many games reach summed per move, so that a tree query is a look-up. A build given a
// spill folder holds a bounded number of postings: when they fill it, they are sorted and
// written there as a run, and the runs are merged as the index is written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "notation/game/notation.h"
#include "positions/build/index_stream.h"
#include "positions/build/posting_table.h"
#include "positions/build/run_merge.h"
#include "positions/build/spill_file.h"
#include "positions/query/index_format.h"

namespace positions {

// 128 MiB of postings in memory at most: two tables of half that, one filled while the
// other is sorted and written as a run on a thread of its own.
constexpr std::uint64_t DefaultRunPostings = (std::uint64_t(128) << 20) / sizeof(TRawPosting);

class TPositionIndexBuilder {
public:
    TPositionIndexBuilder();
    ~TPositionIndexBuilder();
    TPositionIndexBuilder(const TPositionIndexBuilder&) = delete;
    TPositionIndexBuilder& operator=(const TPositionIndexBuilder&) = delete;
    // Runs (and the parts of the index written after the postings) go to nameless files in
    // folder once runPostings postings are held; without a folder everything stays in memory.
    void SpillTo(const std::filesystem::path& folder, std::uint64_t runPostings = DefaultRunPostings);

    // The next entry of the file (entries are numbered from 0 in the order given). A game
    // with a reading error keeps the moves read before it.
    void AddGame(std::string_view text);
    // An entry without a game to index: deleted, or too long to read.
    void AddAbsent();
    // Indexes a game already read into game (it is left as it was).
    void AddReadGame(const TNotation& game);

    std::uint64_t GameCount() const { return facts_.size(); }
    std::uint64_t RunCount() {
        WaitForSpill();
        return runs_.size();
    }
    // Sorts what was added and writes the index; the builder is empty afterwards. False on a
    // write error: the sink's, or a spill file's, told by Error().
    bool Write(const TIndexSink& sink);
    std::vector<std::byte> Finish();
    // Why a spill file failed (the system's words), empty when none did.
    const std::string& Error() const { return error_; }

private:
    void SpillRun();
    void WriteRun(TPostingTable& table);
    void WaitForSpill();
    bool WriteSorted(TIndexStream& stream);

    TNotation reader_;
    std::vector<TGameFacts> facts_;
    TPostingTable tables_[2];
    TPostingTable* postings_ = &tables_[0];
    // Sorts and writes the other table; only it touches runFile_, runs_ and spillError_
    // while it runs.
    std::thread spiller_;
    std::string spillError_;
    std::filesystem::path spillFolder_;
    std::uint64_t runPostings_ = 0;
    std::unique_ptr<TSpillFile> runFile_;
    std::vector<TRunSpan> runs_;
    std::string error_;
};

}  // namespace positions
