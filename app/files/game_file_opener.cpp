#include "app/files/game_file_opener.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

#include "notation/pgn/game_check.h"
#include "store/files/binary_file.h"
#include "store/packed/packed_format.h"


namespace {

// The results after which the list holds the file's games (a read error keeps those
// found before it).
bool Holds(TOpenResult result) {
    return result == TOpenResult::Opened || result == TOpenResult::Unchanged || result == TOpenResult::ReadFailed;
}

std::string LocalPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace

TGameFileOpener::TGameFileOpener(TGameList& list, TBackgroundScan::TReport report, QObject* parent)
    : QObject(parent),
      list_(list),
      scan_([this, report = std::move(report)](int percent, TCancelMode& mode) {
          report(percent, mode);
          PublishGamesFound();
      }) {
    // Opening never creates a file; one that vanished after its check stays missing.
    list_.BeforeCreatePGNFile = [](const std::string&, bool& createNewPGNFile) {
        createNewPGNFile = false;
    };
    // The program's saves never write a text its reader cannot read back.
    list_.CheckGameText = GameTextReads;
    connect(&scan_, &TBackgroundScan::Finished, this, &TGameFileOpener::ScanFinished);
}

TGameFileOpener::~TGameFileOpener() {
    // The worker holds the list: stop it before the list goes.
    scan_.Abandon();
    // A deletion's stand-ins point here; the hooks they hold back may be gone by now.
    if (deleting_) {
        list_.OnEntryChanged = nullptr;
        list_.OnEntriesRemoved = nullptr;
    }
}

void TGameFileOpener::Request(const QString& fileName) {
    queue_.append(QFileInfo(fileName).absoluteFilePath());
    if (!Busy()) {
        StartNext();
    }
}

bool TGameFileOpener::RequestSort(TSortKey key) {
    if (Busy()) return false;
    sorting_ = true;
    TGameList* list = &list_;
    bool* completed = &sortCompleted_;
    scan_.Start([list, completed, key](const TBackgroundScan::TProgress& progress) {
        list->OnPGNTrace = progress;
        *completed = list->SortByCancellable(key);
        list->OnPGNTrace = nullptr;
    });
    return true;
}

bool TGameFileOpener::RequestDelete(std::vector<std::int64_t> rows) {
    if (Busy()) return false;
    deleting_ = true;
    // Whoever follows the list's changes (the header index, the disk cache) lives on this
    // thread: the worker only writes down what it would have told them.
    held_ = {std::exchange(list_.OnEntryChanged, nullptr), std::exchange(list_.OnEntriesRemoved, nullptr), {}};
    list_.OnEntryChanged = [this](TGameList::TEntryChange change, std::int64_t entry, std::string_view) {
        held_.told.push_back({change, {entry}});
    };
    list_.OnEntriesRemoved = [this](std::span<const std::int64_t> entries) {
        held_.told.push_back({TGameList::TEntryChange::Removed, {entries.begin(), entries.end()}});
    };
    TGameList* list = &list_;
    bool* done = &deleteDone_;
    scan_.Start([list, done, rows = std::move(rows)](const TBackgroundScan::TProgress& progress) {
        list->OnPGNTrace = progress;
        std::int64_t deleted = 0;
        *done = list->DeleteGames(rows, deleted);
        list->OnPGNTrace = nullptr;
    });
    return true;
}

void TGameFileOpener::DeleteFinished() {
    deleting_ = false;
    list_.OnEntryChanged = std::move(held_.entryChanged);
    list_.OnEntriesRemoved = std::move(held_.entriesRemoved);
    for (const THeldHooks::TChange& told : std::exchange(held_.told, {})) {
        // Told as they came: one entry through OnEntryChanged, any other count (none too) as removed.
        if (told.entries.size() != 1) {
            if (list_.OnEntriesRemoved) list_.OnEntriesRemoved(told.entries);
        } else if (list_.OnEntryChanged) {
            list_.OnEntryChanged(told.change, told.entries.front(), {});
        }
    }
    emit Deleted(deleteDone_);
    StartNext();
}

void TGameFileOpener::DropQueued() {
    queue_.clear();
}

void TGameFileOpener::StartNext() {
    while (!queue_.isEmpty()) {
        const QString fileName = queue_.takeFirst();
        // "ARCHIVE:NAME" names an entry: the archive is the file that must be there.
        if (!IsRegularFile(SplitPackedName(LocalPath(fileName)).file)) {
            emit Missing(fileName);
            continue;
        }
        scanning_ = fileName;
        published_ = 0;
        emit ScanStarted(fileName);
        TGameList* list = &list_;
        TOpenResult* result = &result_;
        THeaderIndexBuilder* builder = &indexBuilder_;
        scan_.Start([list, result, builder, path = LocalPath(fileName)](const TBackgroundScan::TProgress& progress) {
            list->OnPGNTrace = progress;
            builder->Begin(*list, path);
            *result = list->OpenFile(path);
            builder->Finish(*list, Holds(*result));
            list->OnPGNTrace = nullptr;
        });
        return;
    }
    emit Idle();
}

void TGameFileOpener::PublishGamesFound() {
    if (sorting_ || deleting_ || scanning_.isEmpty()) return;
    const qint64 found = list_.GamesFound();
    if (found <= published_) return;
    published_ = found;
    // Told after the answer, so that the scan goes on while the rows are drawn.
    QMetaObject::invokeMethod(this, [this, found] {
        if (!scanning_.isEmpty()) emit GamesFound(found);
    }, Qt::QueuedConnection);
}

void TGameFileOpener::ScanFinished() {
    if (deleting_) {
        DeleteFinished();
        return;
    }
    if (sorting_) {
        sorting_ = false;
        emit Sorted(sortCompleted_);
        StartNext();
        return;
    }
    const QString fileName = scanning_;
    scanning_.clear();
    switch (result_) {
    case TOpenResult::Opened:
    case TOpenResult::Unchanged:
    case TOpenResult::ReadFailed:  // the games found before the error stay listed
        emit Opened(QFile::decodeName(QByteArray::fromStdString(list_.CurrentFileName())));
        break;
    case TOpenResult::NotCreated:  // vanished after its check
    case TOpenResult::NotAFile:    // replaced after its check
        emit Missing(fileName);
        break;
    case TOpenResult::NotPGN:
    case TOpenResult::OtherFormat:
    case TOpenResult::OpenFailed:
        emit Refused(fileName);
        break;
    case TOpenResult::Busy:
    case TOpenResult::Closed:
        break;
    }
    StartNext();
}
