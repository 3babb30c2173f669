#pragma once
// Opens game files into the game list one after the other, each on a worker thread, and
// sorts the list and deletes its games on that thread. Files that arrive while a file is
// being opened, or the list sorted or rewritten, wait their turn.

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

#include "app/files/background_scan.h"
#include "app/files/header_index_builder.h"
#include "store/list/game_list.h"

class TGameFileOpener : public QObject {
    Q_OBJECT
public:
    TGameFileOpener(TGameList& list, TBackgroundScan::TReport report, QObject* parent = nullptr);
    ~TGameFileOpener() override;

    // Queues the file; a relative name is taken from the current folder.
    void Request(const QString& fileName);
    // Sorts the list on the worker thread; false (and nothing happens) while it is busy.
    // A sort cancelled through the progress report keeps the earlier order.
    bool RequestSort(TSortKey key);
    // Deletes the games at these rows on the worker thread (TGameList::DeleteGames); false
    // (and nothing happens) while it is busy. The list's change hooks are held back while
    // the worker runs and told on this thread before Deleted.
    bool RequestDelete(std::vector<std::int64_t> rows);
    // Forgets the requests that have not started.
    void DropQueued();

    bool Busy() const { return scan_.Running(); }

    // Not to be touched while Busy: the scan owns it then.
    TGameList& List() const { return list_; }
    // The header index made while the last file opened (once, after Opened); null when
    // the file could not be opened.
    std::shared_ptr<THeaderIndex> TakeHeaderIndex() { return indexBuilder_.Take(); }

signals:
    void ScanStarted(const QString& fileName);
    void Missing(const QString& fileName);
    // The index did not take the file (not a game file, or a kind it cannot hold).
    void Refused(const QString& fileName);
    // The index holds the file; after a cancelled scan only the games found so far.
    void Opened(const QString& fileName);
    // While a file is scanned: the number of games found so far, growing. They can be
    // read with the list's found reads (TGameList::GetFoundGame) until Opened.
    void GamesFound(qint64 found);
    // A sort has ended; completed is false when it was cancelled.
    void Sorted(bool completed);
    // A deletion has ended: done as DeleteGames answered; the list's LastError() and
    // LastCancelled() say the rest.
    void Deleted(bool done);
    // No scan runs and no request waits.
    void Idle();

private:
    void StartNext();
    void ScanFinished();
    void DeleteFinished();
    // At a report of a file's scan, while the worker waits for the answer.
    void PublishGamesFound();

    TGameList& list_;
    TBackgroundScan scan_;
    THeaderIndexBuilder indexBuilder_;  // the worker's while a file opens
    QStringList queue_;
    QString scanning_;
    qint64 published_ = 0;  // games found that GamesFound has told
    TOpenResult result_ = TOpenResult::Closed;  // written by the scan, read once it ends
    bool sorting_ = false;
    bool sortCompleted_ = false;  // written by the sort, read once it ends
    bool deleting_ = false;
    bool deleteDone_ = false;  // written by the deletion, read once it ends
    // The change hooks the deletion holds back, and what it told them meanwhile.
    struct THeldHooks {
        decltype(TGameList::OnEntryChanged) entryChanged;
        decltype(TGameList::OnEntriesRemoved) entriesRemoved;
        struct TChange {
            TGameList::TEntryChange change;
            std::vector<std::int64_t> entries;  // not one: told as one OnEntriesRemoved
        };
        std::vector<TChange> told;
    } held_;
};
