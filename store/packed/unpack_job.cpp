#include "store/packed/unpack_job.h"

#include <algorithm>
#include <iterator>

namespace {

// Enough buffers to keep the decoder busy while the scan takes a block, few enough that
// the copy is never far ahead of the games found.
constexpr std::size_t bufferCount = 4;
constexpr std::size_t bufferSize = std::size_t(1) << 20;

int PercentRead(const TStreamDecoder& decoder) {
    if (decoder.PackedTotal() == 0) return 0;
    return int(std::min<std::uint64_t>(100, decoder.PackedDone() * 100 / decoder.PackedTotal()));
}

// The threads that sync copies after their opening is over; joined when the process ends.
class TSealingThreads {
public:
    ~TSealingThreads() { JoinAll(); }

    // Those already done are joined now, so that a long session does not collect them.
    void Add(std::thread thread, std::shared_ptr<const TUnpackJob> job) {
        std::vector<TSealing> done;
        {
            const std::lock_guard lock(mutex_);
            const auto over = std::stable_partition(threads_.begin(), threads_.end(),
                                                    [](const TSealing& sealing) { return !sealing.job->over; });
            std::move(over, threads_.end(), std::back_inserter(done));
            threads_.erase(over, threads_.end());
            threads_.push_back({std::move(thread), std::move(job)});
        }
        for (TSealing& sealing : done) sealing.thread.join();
    }
    void JoinAll() {
        std::vector<TSealing> threads;
        {
            const std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        for (TSealing& sealing : threads) sealing.thread.join();
    }

private:
    struct TSealing {
        std::thread thread;
        std::shared_ptr<const TUnpackJob> job;
    };
    std::mutex mutex_;
    std::vector<TSealing> threads_;
};

TSealingThreads& SealingThreads() {
    static TSealingThreads threads;
    return threads;
}

// Decodes, writes and hands on each block; at the end puts the copy in place, tells the
// reader, and only then syncs and records it.
void UnpackBlocks(TUnpackJob& job) {
    while (true) {
        TUnpackedBlock block;
        {
            std::unique_lock lock(job.mutex);
            job.changed.wait(lock, [&] { return job.stop || !job.empty.empty(); });
            if (job.stop) return;
            block = std::move(job.empty.back());
            job.empty.pop_back();
        }
        const std::int64_t count = job.decoder->Read(block.bytes.data(), block.bytes.size());
        TPackedError error = count < 0 ? job.decoder->Error() : TPackedError{};
        const bool done = count > 0 ? job.writer->Append(block.bytes.data(), std::size_t(count), error)
                          : count == 0 ? job.writer->PutInPlace(error)
                                       : false;
        // A failed writer has removed its file; the decoder's failure leaves it to go here.
        if (!done) job.writer.reset();
        {
            const std::lock_guard lock(job.mutex);
            if (!done) {
                job.failed = true;
                job.error = error;
            } else if (count == 0) {
                job.ended = true;
            } else {
                block.size = std::size_t(count);
                block.used = 0;
                block.percent = PercentRead(*job.decoder);
                job.full.push_back(std::move(block));
            }
        }
        job.changed.notify_all();
        if (!done) return;
        if (count == 0) break;
    }
    job.writer->Seal();
}

}  // namespace

TUnpackJob::TUnpackJob(std::unique_ptr<TStreamDecoder> decoder_, std::unique_ptr<TUnpackedWriter> writer_)
    : decoder(std::move(decoder_)), writer(std::move(writer_)) {
    for (std::size_t n = 0; n < bufferCount; ++n) empty.push_back({std::vector<char>(bufferSize)});
    // Made before any thread may need it, so that it outlives every copy being sealed.
    SealingThreads();
}

void RunUnpackJob(const std::shared_ptr<TUnpackJob>& job) {
    UnpackBlocks(*job);
    job->over = true;
}

void KeepSealing(std::thread thread, std::shared_ptr<const TUnpackJob> job) {
    SealingThreads().Add(std::move(thread), std::move(job));
}

void WaitForSealing() { SealingThreads().JoinAll(); }
