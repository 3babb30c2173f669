#include "app/files/game_file_opener.h"

#include <QFile>
#include <QFileInfo>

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
    if (sorting_ || scanning_.isEmpty()) return;
    const qint64 found = list_.GamesFound();
    if (found <= published_) return;
    published_ = found;
    // Told after the answer, so that the scan goes on while the rows are drawn.
    QMetaObject::invokeMethod(this, [this, found] {
        if (!scanning_.isEmpty()) emit GamesFound(found);
    }, Qt::QueuedConnection);
}

void TGameFileOpener::ScanFinished() {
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
