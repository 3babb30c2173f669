#pragma once
// Writes an index from its postings given in index order (by key, move, game, ply), one at
// a time, so the whole posting list never has to be in memory: the packed postings go
// straight to the sink while the bucket directory and the per-move sums of frequent
// positions are kept aside (in a spill file when a folder is given) and follow them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "positions/build/posting_table.h"
#include "positions/build/spill_file.h"
#include "positions/query/index_format.h"

namespace positions {

// Where the index's bytes go; false on a write error, which ends the writing.
using TIndexSink = std::function<bool(const void* data, std::size_t size)>;

// Bytes put aside while the postings stream, then copied to the sink after them.
class TAsideBytes {
public:
    // In a spill file in folder, or in memory when folder is empty.
    bool Open(const std::filesystem::path& folder, std::string& error);
    bool Append(const void* data, std::size_t size);
    std::uint64_t Size() const { return file_ ? file_->Size() : memory_.size(); }
    bool CopyTo(const TIndexSink& sink);
    std::string Error() const { return file_ ? file_->Error() : std::string(); }

private:
    std::unique_ptr<TSpillFile> file_;
    std::vector<std::byte> memory_;
};

class TIndexStream {
public:
    // Writes the games' facts at once; Failed() tells whether that worked.
    TIndexStream(std::span<const TGameFacts> facts, std::uint32_t bucketBits, const TIndexSink& sink,
                 const std::filesystem::path& spillFolder);

    void Add(const TRawPosting& posting);
    // The directory, the sums and the header after the postings; false when a write failed.
    bool Finish();
    bool Failed() const { return failed_; }
    // The reason a spill file failed, empty for the sink's own failures.
    std::string Error() const;

private:
    void Take(const TRawPosting& posting);
    void EndPosition();
    void Sum(const TRawPosting& posting);
    void WriteDirectoryUpTo(std::uint64_t bucket);
    bool FlushPostings();

    std::span<const TGameFacts> facts_;
    std::uint32_t bits_;
    const TIndexSink& sink_;
    bool failed_ = false;
    std::string error_;

    // Postings wait here a little while their games' facts are fetched: the games of one
    // position are scattered over the file, so each look-up would otherwise stall.
    static constexpr std::size_t Lookahead = 16;
    std::array<TRawPosting, Lookahead> waiting_{};
    std::size_t waitingNext_ = 0, waitingCount_ = 0;

    std::vector<TPosting> packed_;
    std::uint64_t postingCount_ = 0;
    std::uint64_t nextBucket_ = 0;
    std::vector<std::uint32_t> directory_;
    TAsideBytes directoryAside_, sumsAside_;
    std::uint64_t sumCount_ = 0;

    // The position being read: its postings so far, those with a move held until it is
    // known to be frequent, and its sums once it is.
    std::uint64_t key_ = 0;
    std::uint64_t keyPostings_ = 0;
    std::vector<TRawPosting> held_;
    std::vector<TAggregate> sums_;
};

}  // namespace positions
