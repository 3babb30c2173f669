#include "positions/build/index_builder.h"

#include <algorithm>
#include <bit>
#include <new>

#include "positions/build/main_line_replay.h"

namespace positions {
namespace {

std::uint32_t BucketBitsFor(std::uint64_t postings) {
    // About eight postings a bucket: the directory costs half a byte a position.
    const std::uint64_t buckets = std::max<std::uint64_t>(postings / 8, 256);
    return std::clamp<std::uint32_t>(std::uint32_t(std::bit_width(buckets - 1)), 8, 31);
}

}  // namespace

TPositionIndexBuilder::TPositionIndexBuilder() {
    reader_.LayoutOnLoad = false;
    reader_.OnlyTags = ReplayTags();
}

TPositionIndexBuilder::~TPositionIndexBuilder() { WaitForSpill(); }

void TPositionIndexBuilder::SpillTo(const std::filesystem::path& folder, std::uint64_t runPostings) {
    spillFolder_ = folder;
    runPostings_ = std::max<std::uint64_t>(runPostings, 1);
}

void TPositionIndexBuilder::AddGame(std::string_view text) {
    reader_.LoadGame(text);
    AddReadGame(reader_);
}

void TPositionIndexBuilder::AddAbsent() { facts_.push_back({}); }

void TPositionIndexBuilder::AddReadGame(const TNotation& game) {
    // Runs end between games, so no game's repeated plies are split over two runs.
    if (!spillFolder_.empty() && postings_->Size() >= std::max<std::uint64_t>(runPostings_ / 2, 1)) SpillRun();
    const auto number = std::uint32_t(facts_.size());
    facts_.push_back(FactsOf(game.Header));
    ReplayMainLine(game, [&](std::uint16_t ply, const TSchachbrett&, const TZug&, TMoveCode move, TPositionKey key) {
        postings_->Add({key, number, ply, move});
    });
}

void TPositionIndexBuilder::WaitForSpill() {
    if (!spiller_.joinable()) return;
    spiller_.join();
    if (error_.empty()) error_ = spillError_;
}

// The full table goes to the spiller while the other one fills; the spiller has written
// the run before it, so the runs stay in game order.
void TPositionIndexBuilder::SpillRun() {
    WaitForSpill();
    if (error_.empty() && !runFile_) runFile_ = TSpillFile::Create(spillFolder_, error_);
    // After a failure the postings are dropped, so memory stays bounded; Write reports it.
    if (!error_.empty()) {
        postings_->Empty();
        return;
    }
    TPostingTable& full = *postings_;
    postings_ = postings_ == &tables_[0] ? &tables_[1] : &tables_[0];
    spiller_ = std::thread([this, &full] { WriteRun(full); });
}

void TPositionIndexBuilder::WriteRun(TPostingTable& table) {
    TRunSpan run{runFile_->Size() / sizeof(TRawPosting), 0};
    try {
        table.Sort([&](std::span<const TRawPosting> part) {
            runFile_->Append(part.data(), part.size_bytes());
            run.count += part.size();
        });
    } catch (const std::bad_alloc&) {
        spillError_ = "out of memory";
    }
    table.Empty();
    runs_.push_back(run);
    if (spillError_.empty()) spillError_ = runFile_->Error();
}

bool TPositionIndexBuilder::WriteSorted(TIndexStream& stream) {
    if (runs_.empty()) {
        postings_->Sort([&](std::span<const TRawPosting> part) {
            for (const TRawPosting& posting : part) stream.Add(posting);
        });
        postings_->Clear();
        return true;
    }
    if (!error_.empty() || !runFile_->Flush()) return false;
    // The last run is merged from the table itself: its postings never go through the file.
    std::vector<std::span<const TRawPosting>> lastRun;
    postings_->Sort([&](std::span<const TRawPosting> part) { lastRun.push_back(part); });
    const bool merged = MergeRuns(*runFile_, runs_, lastRun, [&](const TRawPosting& posting) { stream.Add(posting); });
    postings_->Clear();
    return merged;
}

bool TPositionIndexBuilder::Write(const TIndexSink& sink) {
    WaitForSpill();
    std::uint64_t added = postings_->Size();
    for (const TRunSpan& run : runs_) added += run.count;
    bool written = error_.empty() && added <= UINT32_MAX && facts_.size() <= UINT32_MAX;
    if (written) {
        // The directory's size comes from the count before a game's repeated plies are left
        // out, which are few.
        // What follows the postings is put aside in memory too when the postings fit in it.
        TIndexStream stream(facts_, BucketBitsFor(added), sink, runs_.empty() ? std::filesystem::path() : spillFolder_);
        written = !stream.Failed() && WriteSorted(stream) && !stream.Failed() && stream.Finish();
        if (error_.empty()) error_ = stream.Error();
        if (error_.empty() && runFile_) error_ = runFile_->Error();
    }
    for (TPostingTable& table : tables_) table.Clear();
    facts_.clear();
    runs_.clear();
    runFile_.reset();
    return written;
}

std::vector<std::byte> TPositionIndexBuilder::Finish() {
    std::vector<std::byte> bytes;
    Write([&](const void* data, std::size_t size) {
        const auto* from = static_cast<const std::byte*>(data);
        bytes.insert(bytes.end(), from, from + size);
        return true;
    });
    return bytes;
}

}  // namespace positions
