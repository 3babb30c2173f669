#include "app/find/find_run.h"

#include <algorithm>

namespace {

// Small enough that a stop or a hand-over never waits long, large enough that the lock is rare.
constexpr std::size_t StepEntries = 1 << 15;

}  // namespace

TFindRun::TFindRun(std::shared_ptr<const THeaderIndex> index, std::vector<TFindCriteria> alternatives)
    : index_(std::move(index)), alternatives_(std::move(alternatives)), worker_([this] { Walk(); }) {}

TFindRun::~TFindRun() { Stop(); }

void TFindRun::Walk() {
    std::vector<THeaderIndex::TSearch> searches;
    for (const TFindCriteria& criteria : alternatives_) searches.emplace_back(*index_, criteria);
    const std::size_t size = index_->Size();
    std::vector<std::int64_t> step;
    std::size_t from = 0;
    for (; from < size && !stop_; from += StepEntries) {
        const std::size_t to = std::min(size, from + StepEntries);
        if (searches.size() == 1) {
            searches.front().Collect(from, to, step);
        } else {
            for (std::size_t entry = from; entry < to; ++entry)
                if (std::ranges::any_of(searches, [&](const auto& search) { return search.Matches(entry); }))
                    step.push_back(std::int64_t(entry));
        }
        {
            const std::lock_guard lock(mutex_);
            found_.insert(found_.end(), step.begin(), step.end());
        }
        step.clear();
        percent_ = int(to * 100 / size);
    }
    complete_ = from >= size;
    if (complete_) percent_ = 100;
    done_ = true;
}

std::vector<std::int64_t> TFindRun::TakeFound() {
    const std::lock_guard lock(mutex_);
    return std::exchange(found_, {});
}

bool TFindRun::Stop() {
    if (!worker_.joinable()) return stopped_;
    stop_ = true;
    worker_.join();
    // Stopped only when entries were left unwalked: a stop after the last step changes nothing.
    stopped_ = !complete_;
    return stopped_;
}
