/*
 * Lets a caller analyse positions one at a time with a blocking call: the first Analyse starts the
 * engine through TAnalyseThreadWB, later ones send it a new position. Engine callbacks fill lines_
 * and set ended_ under mutex_ and wake changed_; Analyse waits on changed_ until reached() reports
 * an end. Cancel may come from another thread, and cancellation, a failed start or an engine that
 * gave no lines make every later Analyse return empty at once.
 */
#include "annotate/engine_analyst.h"

#include <algorithm>

namespace {

constexpr auto kLongestStartup = std::chrono::seconds(30);

}  // namespace

TEngineAnalyst::TEngineAnalyst(TEngineStart start, TAnalystLimits limits) : start_(std::move(start)), limits_(limits) {
    // The line count is kept between 1 and 5 (8 becomes 5), and the engine is asked for that many.
    limits_.Lines = std::clamp(limits_.Lines, 1, 5);
    start_.Lines = limits_.Lines;
    start_.ShowText = nullptr;
    start_.ShowName = nullptr;
    start_.ShowLine = [this](const TEngineLine& line) {
        {
            std::lock_guard lock(mutex_);
            lines_.Take(line);
        }
        changed_.notify_all();
    };
    start_.ShowFault = [this](TEngineFault) {
        {
            std::lock_guard lock(mutex_);
            // A fault marks the engine as ended, which ends the running wait and makes later calls
            // return empty.
            ended_ = true;
        }
        changed_.notify_all();
    };
}

TEngineAnalyst::~TEngineAnalyst() {
    if (engine_) engine_->Shutdown();
}

void TEngineAnalyst::Cancel() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
}

TEngineFault TEngineAnalyst::Fault() const { return engine_ ? engine_->Fault() : TEngineFault::None; }

bool TEngineAnalyst::reached(std::chrono::steady_clock::time_point deadline,
                             std::chrono::steady_clock::time_point silence) const {
    const auto now = std::chrono::steady_clock::now();
    const TEngineLine* best = lines_.Best();
    // Besides cancel, fault and deadline, an engine that has given no line by the silence time
    // ends the wait.
    if (cancelled_ || ended_ || now >= deadline || (best == nullptr && now >= silence)) return true;
    // With a depth set, the wait ends early only when every line has reached that depth.
    return limits_.Depth > 0 && best != nullptr && best->Depth >= limits_.Depth &&
           std::all_of(lines_.Lines().begin(), lines_.Lines().end(),
                       [this](const TEngineLine& line) { return line.Depth >= limits_.Depth; });
}

std::vector<TEngineLine> TEngineAnalyst::Analyse(const TEnginePosition& given) {
    if (cancelled_ || startFailed_ || silent_) return {};
    TEnginePosition position = given;
    // Each position gets a new serial, and lines_ is reset with it before the engine sees the
    // position.
    position.Serial = ++serial_;
    {
        std::lock_guard lock(mutex_);
        lines_.Reset(position.Serial, limits_.Lines);
        if (ended_) return {};
    }
    if (!engine_) {
        start_.Position = position;
        engine_ = TAnalyseThreadWB::StartEngine(start_);
        if (!engine_) {
            startFailed_ = true;
            return {};
        }
        // The time counts from the first position the engine was sent, not from its start.
        engine_->WaitUntilAnalysing(std::chrono::steady_clock::now() + kLongestStartup);
    } else {
        engine_->NewPosition(position);
    }
    const auto now = std::chrono::steady_clock::now();
    const auto deadline = now + (limits_.Depth > 0 ? limits_.DepthCap : limits_.Time);
    // Silence comes no earlier than Time; with the defaults (no depth) it lies 10 s away while the
    // deadline lies 1 s away.
    const auto silence = now + std::max(limits_.FirstLineWait, limits_.Time);
    std::unique_lock lock(mutex_);
    while (!reached(deadline, silence))
        changed_.wait_until(lock, lines_.Best() == nullptr ? std::min(deadline, silence) : deadline);
    if (cancelled_) return {};
    // An analysis without lines marks the engine silent, which stops every later call.
    silent_ = lines_.Lines().empty();
    // A line below the depth asked for is still the engine's best word when time ran out.
    return lines_.Lines();
}
