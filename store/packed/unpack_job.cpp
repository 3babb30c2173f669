#include "store/packed/unpack_job.h"

#include <algorithm>
#include <iterator>

namespace {

// Enough buffers to keep the decoder busy while the reader takes a block, few enough that
// decoding is never far ahead of the games found.
constexpr std::size_t bufferCount = 4;
constexpr std::size_t bufferSize = std::size_t(1) << 20;

int PercentRead(const TStreamDecoder& decoder) {
    if (decoder.PackedTotal() == 0) return 0;
    return int(std::min<std::uint64_t>(100, decoder.PackedDone() * 100 / decoder.PackedTotal()));
}

// The threads that finish work after their caller is gone; joined when the process ends.
class TWorkThreads {
public:
    ~TWorkThreads() { JoinAll(); }

    // Those already done are joined now, so that a long session does not collect them.
    void Add(std::function<void()> work) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([work = std::move(work), done] {
            work();
            *done = true;
        });
        std::vector<TWork> finished;
        {
            const std::lock_guard lock(mutex_);
            const auto over = std::stable_partition(threads_.begin(), threads_.end(), [](const TWork& w) { return !*w.done; });
            std::move(over, threads_.end(), std::back_inserter(finished));
            threads_.erase(over, threads_.end());
            threads_.push_back({std::move(thread), std::move(done)});
        }
        for (TWork& w : finished) w.thread.join();
    }
    void JoinAll() {
        std::vector<TWork> threads;
        {
            const std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        for (TWork& w : threads) w.thread.join();
    }

private:
    struct TWork {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::vector<TWork> threads_;
};

TWorkThreads& WorkThreads() {
    static TWorkThreads threads;
    return threads;
}

}  // namespace

TDecodeJob::TDecodeJob(std::unique_ptr<TStreamDecoder> decoder_) : decoder(std::move(decoder_)) {
    for (std::size_t n = 0; n < bufferCount; ++n) empty.push_back({std::vector<char>(bufferSize)});
    // Made before any thread may need it, so that it outlives the work it waits for.
    WorkThreads();
}

void RunDecodeJob(TDecodeJob& job) {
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
        {
            const std::lock_guard lock(job.mutex);
            if (count < 0) {
                job.failed = true;
                job.error = job.decoder->Error();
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
        if (count <= 0) return;
    }
}

void RunUntilDone(std::function<void()> work) { WorkThreads().Add(std::move(work)); }

void WaitForWorkDone() { WorkThreads().JoinAll(); }
