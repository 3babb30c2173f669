/*
 * Runs one opening of a packed file. Open resolves the source, the zip entry and the cache place,
 * then either finds a reusable copy or starts a writer and a decoding thread over a shared job.
 * Read takes the job's blocks in order, appends each to the writer the first time it is touched,
 * then hands out its bytes; the end of the stream puts the copy in place and passes the writer to
 * a background thread that seals it. Fail, KeepPartial and the destructor stop and join the
 * decoding thread before the job it uses goes away.
 */
#include "store/packed/unpacking.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/packed/unpack_job.h"
#include "store/packed/zip_archive.h"

namespace {

// The key of the copy: the archive with its chosen entry, so two entries get two copies.
std::string CopyKey(const TPackedName& name, const std::string& chosenEntry) {
    // For example "games.zip" with the entry "a.pgn" gives "games.zip:a.pgn", while a plain packed
    // file keeps its own name.
    return chosenEntry.empty() ? name.file : name.file + ":" + chosenEntry;
}

}  // namespace

TUnpacking::TUnpacking() = default;

TUnpacking::~TUnpacking() {
    if (decoder_.joinable()) StopDecoding();
}

void TUnpacking::WaitForCopies() { WaitForWorkDone(); }

bool TUnpacking::Open(const std::string& packedName, const TUnpackLimits& limits) {
    const TPackedName name = SplitPackedName(packedName);
    const std::optional<TFileIdentity> source = IdentityOf(name.file);
    if (!source) {
        error_ = {TPackedFault::Unreadable, "no such file"};
        return false;
    }
    std::unique_ptr<TStreamDecoder> decoder = OpenStreamDecoder(name, error_, limits);
    if (!decoder) return false;
    std::string entry = name.entry;
    // A zip opened without an entry gets the entry ChooseZipEntry picks, so its key matches the
    // one made when that entry is named; if listing or choosing fails, the key stays the archive's
    // name.
    if (entry.empty() && PackedFormatOfFile(name.file) == TPackedFormat::Zip) {
        std::vector<TZipEntry> entries;
        TZipEntry chosen;
        if (ListZipPgnEntries(name.file, entries, error_) && ChooseZipEntry(entries, {}, chosen, error_))
            entry = chosen.name;
    }
    place_ = UnpackedPlaceFor(CopyKey(name, entry));
    if (place_.Empty()) {
        error_ = {TPackedFault::NoCacheFolder, {}};
        return false;
    }
    // With a complete copy no writer or decoding thread is made, so Read has no job to take blocks
    // from.
    reusable_ = HasCompleteCopy(place_, *source);
    if (reusable_) return true;
    writer_ = std::make_unique<TUnpackedWriter>(place_, *source);
    // The decoder's declared size, when it has one, lets Begin refuse an oversized copy or a full
    // disk before any decoding starts.
    if (!writer_->Begin(decoder->DeclaredSize(), error_)) {
        writer_.reset();
        return false;
    }
    job_ = std::make_unique<TDecodeJob>(std::move(decoder));
    // The thread holds a reference to the job, so job_ must outlive it; every path that ends the
    // thread goes through StopDecoding's join.
    decoder_ = std::thread(RunDecodeJob, std::ref(*job_));
    return true;
}

std::filesystem::path TUnpacking::TemporaryName() const {
    return writer_ ? writer_->TemporaryName() : std::filesystem::path();
}

std::int64_t TUnpacking::Fail(const TPackedError& error) {
    // Only the first error is kept; later ones are dropped.
    if (!error_) error_ = error;
    if (decoder_.joinable()) StopDecoding();
    // Destroying a writer not yet in place removes its temporary file.
    writer_.reset();
    return -1;
}

std::int64_t TUnpacking::Read(char* out, std::size_t size) {
    // After a clean end writer_ has been handed off, so this keeps returning 0; after an error, or
    // with no job, it returns -1.
    if (error_ || !job_ || !writer_) return finished_ && !error_ ? 0 : -1;
    TUnpackedBlock* block = nullptr;
    TPackedError failure;
    {
        std::unique_lock lock(job_->mutex);
        job_->changed.wait(lock, [&] { return !job_->full.empty() || job_->ended || job_->failed; });
        // Only this thread takes blocks out, and adding at the back leaves the front in place.
        if (!job_->full.empty()) block = &job_->full.front();
        else if (job_->failed) failure = job_->error;
    }
    // Reached only when full is empty, so every block decoded before the failure has already been
    // handed out.
    if (failure) return Fail(failure);
    if (!block) {
        finished_ = true;
        return PutCopyInPlace() ? 0 : -1;
    }
    // Written whole before any of it is scanned: the games found are read from the copy.
    if (block->used == 0 && !writer_->Append(block->bytes.data(), block->size, error_)) return Fail(error_);
    const std::size_t count = std::min(size, block->size - block->used);
    std::memcpy(out, block->bytes.data() + block->used, count);
    block->used += count;
    percent_ = block->percent;
    // A block read to its end goes back to the empty pool under the lock, and the decoder is woken
    // to fill it again.
    if (block->used == block->size) {
        {
            const std::lock_guard lock(job_->mutex);
            job_->empty.push_back(std::move(job_->full.front()));
            job_->full.pop_front();
        }
        job_->changed.notify_all();
    }
    return std::int64_t(count);
}

// The copy is read at once; syncing and recording it go on without the reader.
bool TUnpacking::PutCopyInPlace() {
    if (!writer_->PutInPlace(error_)) {
        Fail(error_);
        return false;
    }
    // Shared so the background seal keeps the writer alive after this object is gone; writer_ is
    // left empty, which Read's first check takes as finished.
    std::shared_ptr<TUnpackedWriter> writer = std::move(writer_);
    RunUntilDone([writer] { writer->Seal(); });
    return true;
}

void TUnpacking::StopDecoding() {
    {
        const std::lock_guard lock(job_->mutex);
        // Set under the lock so the decoder's wait cannot miss it; the decoder sees stop only
        // between blocks, so the join also waits for its current Read.
        job_->stop = true;
    }
    job_->changed.notify_all();
    decoder_.join();
}

bool TUnpacking::KeepPartial() {
    // Only while a copy is still being written; after the end, an error or a reuse there is
    // nothing partial to keep.
    if (!writer_ || finished_ || error_) return false;
    finished_ = true;
    // Decoding stops first, so the copy holds only blocks already appended by Read.
    StopDecoding();
    return writer_->KeepIncomplete(error_);
}
