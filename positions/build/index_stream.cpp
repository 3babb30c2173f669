/*
 * Turns postings given in sorted order into index bytes in a fixed order: the games' facts
 * (written by the constructor), the packed postings in chunks, the bucket directory, the per-move
 * sums, and last the header. TAsideBytes holds the directory and sums in memory or in a spill file
 * until Finish copies them after the postings. Add prefetches each posting's game facts and delays
 * the posting in a ring of Lookahead slots. Take then groups postings by key, extends the
 * directory and sums the moves of frequent positions. A write failure sets failed_, which stays
 * set, and the calls after it skip their writes.
 */
#include "positions/build/index_stream.h"

#include "positions/query/position_index.h"

namespace positions {
namespace {

// A position reached this often has its moves summed when the index is built.
constexpr std::uint32_t AggregateThreshold = 32;
constexpr std::size_t ChunkRecords = 1 << 14;

}  // namespace

bool TAsideBytes::Open(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) return true;
    file_ = TSpillFile::Create(folder, error);
    return file_ != nullptr;
}

bool TAsideBytes::Append(const void* data, std::size_t size) {
    if (file_) return file_->Append(data, size);
    const auto* bytes = static_cast<const std::byte*>(data);
    memory_.insert(memory_.end(), bytes, bytes + size);
    return true;
}

bool TAsideBytes::CopyTo(const TIndexSink& sink) {
    if (!file_) return sink(memory_.data(), memory_.size());
    if (!file_->Flush()) return false;
    std::vector<std::byte> chunk(std::size_t(1) << 20);
    for (std::uint64_t at = 0; at < file_->Size(); at += chunk.size()) {
        const auto size = std::size_t(std::min<std::uint64_t>(chunk.size(), file_->Size() - at));
        if (!file_->ReadAt(at, chunk.data(), size) || !sink(chunk.data(), size)) return false;
    }
    return true;
}

TIndexStream::TIndexStream(std::span<const TGameFacts> facts, std::uint32_t bucketBits, const TIndexSink& sink,
                           const std::filesystem::path& spillFolder)
    : facts_(facts), bits_(bucketBits), sink_(sink) {
    packed_.reserve(ChunkRecords);
    directory_.reserve(ChunkRecords);
    // Each step runs only if the one before it succeeded, and the facts go to the sink first,
    // which is why Finish gives them offset 0.
    failed_ = !directoryAside_.Open(spillFolder, error_) || !sumsAside_.Open(spillFolder, error_) ||
              !sink_(facts.data(), facts.size_bytes());
}

std::string TIndexStream::Error() const {
    if (!error_.empty()) return error_;
    const std::string directory = directoryAside_.Error();
    return directory.empty() ? sumsAside_.Error() : directory;
}

void TIndexStream::Add(const TRawPosting& posting) {
    if (posting.game < facts_.size()) __builtin_prefetch(&facts_[posting.game]);
    TRawPosting& slot = waiting_[waitingNext_];
    // The ring is full, so slot holds the oldest posting, added Lookahead calls ago, and it is
    // taken before being overwritten. On the 17th Add, waitingNext_ is back at 0 and slot 0 holds
    // the first posting.
    if (waitingCount_ == Lookahead) Take(slot);
    else ++waitingCount_;
    slot = posting;
    waitingNext_ = (waitingNext_ + 1) % Lookahead;
}

void TIndexStream::Take(const TRawPosting& posting) {
    // keyPostings_ is 0 before the first posting, so that posting starts a position even when its
    // key equals the initial key_ of 0.
    if (posting.key != key_ || keyPostings_ == 0) {
        EndPosition();
        key_ = posting.key;
        // Every bucket up to and including this key's bucket gets an entry now. Buckets skipped
        // without postings therefore hold the same count as this one.
        WriteDirectoryUpTo(BucketOf(posting.key, bits_));
    }
    ++keyPostings_;
    // Below the threshold, postings with a move are only held. On a key's 32nd posting the held
    // ones are summed, and from then on each posting is summed at once, so positions reached fewer
    // than 32 times get no sums. Postings without a move are counted but never summed.
    if (keyPostings_ < AggregateThreshold) {
        if (posting.move != NoMove) held_.push_back(posting);
    } else {
        if (keyPostings_ == AggregateThreshold)
            for (const TRawPosting& held : held_) Sum(held);
        held_.clear();
        if (posting.move != NoMove) Sum(posting);
    }
    // Only the low 32 bits of the key go into the packed record.
    packed_.push_back({std::uint32_t(posting.key), posting.game, posting.ply, posting.move});
    ++postingCount_;
    if (packed_.size() == ChunkRecords) FlushPostings();
}

void TIndexStream::Sum(const TRawPosting& posting) {
    // A key's postings arrive ordered by move, so equal moves are adjacent and share one
    // aggregate; a change of move starts a new one.
    if (sums_.empty() || sums_.back().move != posting.move) sums_.push_back({posting.key, posting.move, 0, 0, {}});
    sums_.back().totals.Add(posting.game < facts_.size() ? facts_[posting.game] : TGameFacts{});
}

void TIndexStream::EndPosition() {
    if (!sums_.empty()) {
        failed_ = failed_ || !sumsAside_.Append(sums_.data(), sums_.size() * sizeof(TAggregate));
        sumCount_ += sums_.size();
    }
    sums_.clear();
    held_.clear();
    keyPostings_ = 0;
}

// Entry b of the directory is the number of postings before bucket b.
void TIndexStream::WriteDirectoryUpTo(std::uint64_t bucket) {
    for (; nextBucket_ <= bucket; ++nextBucket_) {
        directory_.push_back(std::uint32_t(postingCount_));
        if (directory_.size() == ChunkRecords) {
            failed_ = failed_ || !directoryAside_.Append(directory_.data(), directory_.size() * sizeof(std::uint32_t));
            directory_.clear();
        }
    }
}

bool TIndexStream::FlushPostings() {
    failed_ = failed_ || !sink_(packed_.data(), packed_.size() * sizeof(TPosting));
    packed_.clear();
    return !failed_;
}

bool TIndexStream::Finish() {
    for (std::size_t left = waitingCount_; left > 0; --left)
        Take(waiting_[(waitingNext_ + Lookahead - left) % Lookahead]);
    waitingCount_ = 0;
    EndPosition();
    // Going up to 1 << bits_ writes 2^bits + 1 entries, the last one being the total. Bucket b's
    // postings therefore lie between entries b and b + 1; with 8 bits that is 257 entries.
    WriteDirectoryUpTo(std::uint64_t(1) << bits_);
    failed_ = failed_ || !directoryAside_.Append(directory_.data(), directory_.size() * sizeof(std::uint32_t));
    directory_.clear();
    // FlushPostings also returns false after any earlier failure, so in that case nothing after
    // the postings is written.
    if (!FlushPostings()) return false;

    TIndexHeader header;
    header.bucketBits = bits_;
    header.aggregateThreshold = AggregateThreshold;
    header.gameCount = facts_.size();
    header.postingCount = postingCount_;
    header.aggregateCount = sumCount_;
    header.gamesOffset = 0;
    header.postingsOffset = facts_.size_bytes();
    // The sections follow in the order they are written, so each offset is the one before it plus
    // that section's size.
    header.bucketsOffset = header.postingsOffset + postingCount_ * sizeof(TPosting);
    header.aggregatesOffset = header.bucketsOffset + directoryAside_.Size();
    failed_ = !directoryAside_.CopyTo(sink_) || !sumsAside_.CopyTo(sink_) || !sink_(&header, sizeof header);
    return !failed_;
}

}  // namespace positions
