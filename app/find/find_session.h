#pragma once
// The header search of the open file as the window runs it: the file's header index in
// memory (made while the file opened, kept up to date by the program's own writes), one
// search at a time on a worker thread whose finds reach the list as they come, and the
// list's filter it leaves: replaced, narrowed, widened or reset. Esc stops a search and
// keeps what it found, marked as partial. A game saved while the list is filtered stays
// shown, marked when it no longer matches. After each write the disk cache is made anew.

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "app/find/header_cache_keeper.h"
#include "store/find/header_index.h"
#include "store/list/game_filter.h"
#include "store/list/game_list.h"

class TFileSession;
class TFindRun;

class TFindSession : public QObject {
    Q_OBJECT
public:
    explicit TFindSession(TFileSession& files, QObject* parent = nullptr);
    ~TFindSession() override;

    // The open file's index, once it is open; null when it could not be made.
    void SetIndex(std::shared_ptr<THeaderIndex> index);
    const THeaderIndex* Index() const { return index_.get(); }

    // Starts a search; an empty answer when it started, else why not, in the language.
    QString Start(const TFindCriteria& criteria, TFilterCombine how);
    // The quick search: the text in players, event or site; an empty text shows every game.
    QString StartQuick(const QString& text);
    bool Running() const { return run_ != nullptr; }
    // Esc: the search ends with what it found so far, marked as partial.
    void Stop();
    // Every game again.
    void Reset();
    // The disk cache written again after the program's writes.
    THeaderCacheKeeper& CacheKeeper() { return cacheKeeper_; }

signals:
    void Progress(int percent);
    // A search ended: the games it found and whether it was stopped before the end.
    void Finished(qint64 found, bool partial);

private:
    QString Refusal() const;
    QString Begin(std::vector<TFindCriteria> alternatives, TFilterCombine how);
    void Poll();
    void ShowFound(bool last);
    void EntryChanged(TGameList::TEntryChange change, std::int64_t entry, std::string_view gameText);
    void StopForWrite();
    bool Matches(std::int64_t entry) const;

    TFileSession& files_;
    std::shared_ptr<THeaderIndex> index_;
    std::unique_ptr<TFindRun> run_;
    QTimer poll_;
    TFilterCombine how_ = TFilterCombine::Replace;
    std::optional<TGameFilter> before_;  // the list's filter when the search began
    TGameFilter found_;
    // What the list's filter was searched for; empty when it came from elsewhere.
    std::vector<TFindCriteria> shownFor_;
    THeaderCacheKeeper cacheKeeper_;
};
