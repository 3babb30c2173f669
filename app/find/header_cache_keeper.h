#pragma once
// The open file's header cache written again after the program's own writes (a save, an
// insert, deletes), so that the next opening and the command line find it whole instead
// of reading the file: the bytes are taken from the index in memory on the window's
// thread once the write is over, and written to disk on a thread of their own.

#include <QObject>
#include <QTimer>
#include <future>
#include <memory>

class TGameList;
class THeaderIndex;

class THeaderCacheKeeper : public QObject {
    Q_OBJECT
public:
    explicit THeaderCacheKeeper(TGameList& list, QObject* parent = nullptr);
    // Waits for a write under way.
    ~THeaderCacheKeeper() override;

    // The index that follows the list's file; null while there is none.
    void SetIndex(std::shared_ptr<const THeaderIndex> index);
    // The list's file changed through the list: the cache is written once the change is over.
    void FileWritten();
    // Waits until the cache asked for is on disk (tests, and before the program ends).
    void Finish();

private:
    void Save();

    TGameList& list_;
    std::shared_ptr<const THeaderIndex> index_;
    QTimer pending_;
    std::future<void> writing_;
};
