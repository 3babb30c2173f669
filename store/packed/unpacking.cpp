#include "store/packed/unpacking.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/packed/unpack_job.h"
#include "store/packed/zip_archive.h"

namespace {

// The key of the copy: the archive with its chosen entry, so two entries get two copies.
std::string CopyKey(const TPackedName& name, const std::string& chosenEntry) {
    return chosenEntry.empty() ? name.file : name.file + ":" + chosenEntry;
}

}  // namespace

// A stream that ended whole is still being synced: that goes on without this reader.
TUnpacking::~TUnpacking() {
    if (!unpacker_.joinable()) return;
    bool ended = false;
    {
        const std::lock_guard lock(job_->mutex);
        ended = job_->ended;
    }
    if (ended) KeepSealing(std::move(unpacker_), job_);
    else StopUnpacking();
}

void TUnpacking::WaitForCopies() { WaitForSealing(); }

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
    reusable_ = HasCompleteCopy(place_, *source);
    if (reusable_) return true;
    auto writer = std::make_unique<TUnpackedWriter>(place_, *source);
    if (!writer->Begin(decoder->DeclaredSize(), error_)) return false;
    temporary_ = writer->TemporaryName();
    job_ = std::make_shared<TUnpackJob>(std::move(decoder), std::move(writer));
    unpacker_ = std::thread(RunUnpackJob, job_);
    return true;
}

std::filesystem::path TUnpacking::TemporaryName() const { return job_ ? temporary_ : std::filesystem::path(); }

std::int64_t TUnpacking::Read(char* out, std::size_t size) {
    if (error_ || !job_) return -1;
    if (finished_) return 0;
    TUnpackedBlock* block = nullptr;
    {
        std::unique_lock lock(job_->mutex);
        job_->changed.wait(lock, [&] { return !job_->full.empty() || job_->ended || job_->failed; });
        if (job_->full.empty()) {
            finished_ = true;
            if (!job_->failed) return 0;
            error_ = job_->error;
            return -1;
        }
        // Only this thread takes blocks out, and adding at the back leaves the front in place.
        block = &job_->full.front();
    }
    const std::size_t count = std::min(size, block->size - block->used);
    std::memcpy(out, block->bytes.data() + block->used, count);
    block->used += count;
    percent_ = block->percent;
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

void TUnpacking::StopUnpacking() {
    {
        const std::lock_guard lock(job_->mutex);
        job_->stop = true;
    }
    job_->changed.notify_all();
    unpacker_.join();
}

bool TUnpacking::KeepPartial() {
    if (!job_ || !unpacker_.joinable() || error_) return false;
    {
        // The stream ended whole while the scan was behind: the copy is complete.
        const std::lock_guard lock(job_->mutex);
        if (job_->ended) return true;
    }
    StopUnpacking();
    finished_ = true;
    if (job_->failed) {
        error_ = job_->error;
        return false;
    }
    return job_->writer->KeepIncomplete(error_);
}
