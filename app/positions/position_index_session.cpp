#include "app/positions/position_index_session.h"

#include <QMetaObject>

#include "positions/cache/game_file_fill.h"
#include "store/list/game_list.h"

namespace {

// Every entry of the file to the builder, in entry order; false when cancelled or when the
// file cannot be read. A plain PGN file is read once as a stream, keeping no places, so the
// build adds nothing a game to the window's own list; other files through a list of their
// own, so the window's list is never touched here.
bool FillFromFile(const std::string& fileName, positions::TPositionIndexBuilder& builder, std::atomic<bool>& cancel,
                  const std::function<void(int)>& progress, std::string& error) {
    int shown = -1;
    if (positions::IsStreamedGameFile(fileName))
        return positions::FillFromStreamedFile(fileName, builder, [&](int percent) {
            if (percent != shown) progress(shown = percent);
            return !cancel;
        }, error);
    TGameList list;
    list.SetReadingOnly(true);
    const TOpenResult opened = list.OpenFile(fileName);
    if (opened != TOpenResult::Opened && opened != TOpenResult::Unchanged) return false;
    list.SetKeepOpen(true);
    const std::int64_t total = list.EntryCount();
    std::string text;
    std::int32_t gameID = -1;
    for (std::int64_t entry = 0; entry < total; ++entry) {
        if (cancel) return false;
        if (list.IsLiveEntry(entry) && list.GetGame(entry, gameID, text)) builder.AddGame(text);
        else builder.AddAbsent();
        if (const int percent = int(entry * 100 / total); percent != shown) progress(shown = percent);
    }
    list.SetKeepOpen(false);
    return true;
}

}  // namespace

TPositionIndexSession::TPositionIndexSession(QObject* parent) : QObject(parent) {}

TPositionIndexSession::~TPositionIndexSession() {
    *cancel_ = true;
    for (auto& [generation, worker] : workers_) worker.join();
}

void TPositionIndexSession::Join(int generation) {
    const auto worker = workers_.find(generation);
    if (worker == workers_.end()) return;
    worker->second.join();
    workers_.erase(worker);
}

// A build under way is told to stop but not waited for: it may be merging or writing, and
// the window must not wait on that. Its result is dropped by its generation, and a cache
// it writes names the file as it was before the change, so it is never committed.
void TPositionIndexSession::Open(const QString& fileName) {
    *cancel_ = true;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    fileName_ = fileName;
    std::shared_ptr<positions::TIndexedFile> before = std::exchange(indexed_, nullptr);
    error_.clear();
    const int generation = ++generation_;
    building_ = !fileName.isEmpty();
    if (!building_) return;
    const std::string file = fileName.toStdString();
    workers_[generation] = std::thread([this, file, generation, cancel = cancel_, before = std::move(before)]() mutable {
        // Unmapping a large index takes tens of milliseconds: not on the window's thread.
        before.reset();
        const auto progress = [this, generation](int percent) {
            QMetaObject::invokeMethod(this, [this, generation, percent] {
                if (generation == generation_) emit Progress(percent);
            }, Qt::QueuedConnection);
        };
        // The whole cache is checked here, off the window's thread.
        std::string why, readError;
        std::shared_ptr<positions::TIndexedFile> indexed = positions::TIndexedFile::Open(
            file, TCacheCheck::Full,
            [&](positions::TPositionIndexBuilder& builder) {
                return FillFromFile(file, builder, *cancel, progress, readError);
            },
            &why);
        if (why.empty()) why = readError;
        const QString error = QString::fromStdString(why);
        QMetaObject::invokeMethod(this, [this, generation, indexed, error] { Finish(generation, indexed, error); },
                                  Qt::QueuedConnection);
    });
}

void TPositionIndexSession::Finish(int generation, std::shared_ptr<positions::TIndexedFile> indexed,
                                   const QString& error) {
    // Posted as the worker's last act, so the join is at once.
    Join(generation);
    if (generation != generation_) return;
    building_ = false;
    indexed_ = std::move(indexed);
    error_ = error;
    if (indexed_) emit Ready();
    else emit Cancelled();
}

void TPositionIndexSession::Close() { Open(QString()); }

void TPositionIndexSession::Cancel() {
    if (!building_) return;
    *cancel_ = true;
}
