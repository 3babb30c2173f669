#include "writer/threaded_file_appender.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "writer/file_append.h"

namespace {

std::mutex writerLock;  // guards writerThread and droppedAppends
TWriterThread* writerThread = nullptr;
std::vector<TDroppedAppend> droppedAppends;

}  // namespace

std::string QueueKey(const std::string& fileName) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, error);
    return (error ? std::filesystem::path(fileName) : absolute).lexically_normal().string();
}

TWriterThread::TWriterThread(TThreadController& controller, TWriterTiming timing)
    : TControlledThread(controller), timing_(timing) {}

TWriterThread::~TWriterThread() {
    {
        std::lock_guard lock(writerLock);
        if (writerThread == this) writerThread = nullptr;
        for (TDroppedAppend& dropped : Unwritten()) droppedAppends.push_back(std::move(dropped));
    }
    // StopThread wakes the thread through members that go with it.
    LeaveController();
}

void TWriterThread::Queue(const std::string& fileName, std::string_view text, TLinkRule links) {
    std::lock_guard lock(queueLock_);
    TBuffer*& buffer = byName_[fileName];
    if (buffer == nullptr) {
        queue_.push_back(std::make_unique<TBuffer>());
        buffer = queue_.back().get();
        buffer->FileName = fileName;
    }
    if (links == TLinkRule::Refuse) buffer->Links = links;
    buffer->Text += text;
    ++buffer->Texts;
}

void TWriterThread::StopThread() {
    TControlledThread::StopThread();
    Wake();
}

void TWriterThread::Wake() {
    {
        std::lock_guard lock(wakeLock_);
        woken_ = true;
    }
    wakeEvent_.notify_one();
}

// An auto-reset event: a wake is used up by the wait it ends.
void TWriterThread::WaitForWake(std::chrono::milliseconds timeout) {
    std::unique_lock lock(wakeLock_);
    wakeEvent_.wait_for(lock, timeout, [this] { return woken_; });
    woken_ = false;
}

void TWriterThread::Execute() {
    bool clean = false;
    std::chrono::steady_clock::time_point stopped{};
    for (int failures = 0;;) {
        WaitForWake(Terminated() ? timing_.StoppingWait : timing_.RunningWait);
        try {
            clean = FlushPass();
        } catch (const std::exception&) {
            clean = false;
        }
        if (!Terminated()) continue;
        if (stopped == std::chrono::steady_clock::time_point{}) stopped = std::chrono::steady_clock::now();
        if (!clean) ++failures;
        const bool mayWaitLonger =
            WaitsForAHeldFile() && std::chrono::steady_clock::now() - stopped < timing_.HeldWait;
        if (clean || (failures >= timing_.FailingPassesAtEnd && !mayWaitLonger)) break;
    }
    // Once the program's writer is no longer reachable, nothing else can be queued;
    // text that arrived after the last clean pass gets one more.
    {
        std::lock_guard lock(writerLock);
        if (writerThread == this) writerThread = nullptr;
    }
    if (clean && PendingFiles() > 0) FlushPass();
}

bool TWriterThread::FlushPass() {
    ++passes_;
    for (std::size_t k = 0;; ++k) {
        TBuffer* buffer = nullptr;
        std::string text;
        std::uint64_t texts = 0;
        {
            std::lock_guard lock(queueLock_);
            if (k >= queue_.size()) break;
            buffer = queue_[k].get();
            text.swap(buffer->Text);
            texts = std::exchange(buffer->Texts, 0);
        }
        if (text.empty()) continue;
        std::string error;
        const TAppendResult result = AppendTextToFile(buffer->FileName, text, error, buffer->Links);
        std::lock_guard lock(queueLock_);
        buffer->LastError = error;
        buffer->Held = result == TAppendResult::Held;
        // Text queued during the write goes after the text that failed.
        if (result != TAppendResult::Written) {
            buffer->Text.insert(0, text);
            buffer->Texts += texts;
        }
    }
    return RemoveEmptyBuffers();
}

bool TWriterThread::RemoveEmptyBuffers() {
    std::lock_guard lock(queueLock_);
    std::erase_if(queue_, [this](const std::unique_ptr<TBuffer>& buffer) {
        if (!buffer->Text.empty()) return false;
        byName_.erase(buffer->FileName);
        return true;
    });
    return queue_.empty();
}

bool TWriterThread::WaitsForAHeldFile() const {
    std::lock_guard lock(queueLock_);
    return std::any_of(queue_.begin(), queue_.end(),
                       [](const auto& buffer) { return buffer->Held && !buffer->Text.empty(); });
}

std::size_t TWriterThread::PendingFiles() const {
    std::lock_guard lock(queueLock_);
    std::size_t pending = 0;
    for (const auto& buffer : queue_) pending += !buffer->Text.empty();
    return pending;
}

std::vector<TDroppedAppend> TWriterThread::Unwritten() const {
    std::lock_guard lock(queueLock_);
    std::vector<TDroppedAppend> unwritten;
    for (const auto& buffer : queue_)
        if (!buffer->Text.empty())
            unwritten.push_back({buffer->FileName, buffer->Text.size(), buffer->Texts,
                                 buffer->LastError.empty() ? "not written before the end" : buffer->LastError});
    return unwritten;
}

void AppendToFile(const std::string& fileName, std::string_view text, TLinkRule links) {
    if (fileName.empty() || text.empty()) return;
    const std::string key = QueueKey(fileName);
    std::lock_guard lock(writerLock);
    if (writerThread == nullptr) {
        writerThread = new TWriterThread();
        writerThread->FreeOnTerminate = true;
        writerThread->Start();
    }
    writerThread->Queue(key, text, links);
}

std::vector<TDroppedAppend> FinishBackgroundWrites() {
    ThreadController().StopAllAndWait();
    return TakeDroppedAppends();
}

std::vector<TDroppedAppend> TakeDroppedAppends() {
    std::lock_guard lock(writerLock);
    return std::exchange(droppedAppends, {});
}
