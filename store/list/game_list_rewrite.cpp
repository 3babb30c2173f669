// Appending, and the in-place rewrites of a PGN file behind a backup of its tail. Every
// change holds the file's write lock and first makes sure that the file is still the one
// the index was read from.
#include <algorithm>

#include "store/safety/backup_copy.h"
#include "store/safety/backup_recovery.h"
#include "store/list/game_list.h"
#include "store/safety/leftover_refusal.h"
#include "store/safety/leftover_record.h"
#include "store/text/line_ends.h"
#include "store/files/tail_move.h"

bool TGameList::Trace(int percent, TCancelMode mode) {
    if (percent >= 0) percent = traceFrom_ + percent * traceShare_ / 100;
    if (OnPGNTrace) OnPGNTrace(percent, mode);
    return mode != TCancelMode::cmCancel;
}

bool TGameList::HoldWriteLock() {
    lastError_.clear();
    if (IsRecordStore() || !FileOpen() || lockHeldByCaller_) return true;
    const std::string fileName = index_.CurrentFileName();
    if (!writeLock_.Acquire(fileName, lastError_)) return false;
    lockHeldByCaller_ = true;
    if (StampOf(fileName) == stamp_) return true;
    // Changed before the lock was taken: the index is read again under the lock.
    index_.CloseFile();
    const TOpenResult reread = OpenPGN(fileName);
    return reread == TOpenResult::Opened || Refuse(fileName + " could not be read again after another program changed it");
}

void TGameList::ReleaseWriteLock() {
    lockHeldByCaller_ = false;
    writeLock_.Release();
}

bool TGameList::BeginPGNChange() {
    const std::string& fileName = index_.CurrentFileName();
    if (!writeLock_.Held() && !writeLock_.Acquire(fileName, lastError_)) return false;
    std::string refusal;
    if (StampOf(fileName) != stamp_) {
        refusal = fileName + " was changed by another program since it was read; open it again";
    } else {
        RemovePartialBackups(fileName);
        refusal = LeftOverRefusal(fileName);
    }
    if (refusal.empty()) return true;
    if (!lockHeldByCaller_) writeLock_.Release();
    return Refuse(refusal);
}

void TGameList::EndPGNChange() {
    stamp_ = StampOf(index_.CurrentFileName());
    windowStart_ = -1;
    if (!lockHeldByCaller_) writeLock_.Release();
}

bool TGameList::OpenForChange(TBinaryFile& file) {
    return file.Open(index_.CurrentFileName(), TBinaryFile::Mode::ReadWrite) ||
           Refuse("cannot write " + index_.CurrentFileName() + ": " + file.ErrorText());
}

bool TGameList::AppendToPGN(std::int32_t& gameID, const std::string& text) {
    if (!BeginPGNChange()) return false;
    const bool appended = AppendUnderLock(gameID, text);
    EndPGNChange();
    return appended;
}

// The marker beside the file records its old size until the game is on disk, so that an
// append cut short can be undone.
bool TGameList::AppendUnderLock(std::int32_t& gameID, const std::string& text) {
    TBinaryFile file;
    if (!OpenForChange(file)) return false;
    auto& entries = index_.Entries();
    const std::int64_t oldSize = file.Size();
    const TComposedGame game = ComposeGameText(text, TWriteKind::Append, std::int64_t(entries.size()), false,
                                               FileLineEnd(file, NewFileLineEnd), oldSize, TrailingLineEnds(file));
    const std::string& composed = game.text;
    const std::string marker = ChooseAppendMarkerName(index_.CurrentFileName(), oldSize);
    std::string markerError = file.ErrorText();
    if (oldSize < 0 || !MakeAppendMarker(file, oldSize, marker, markerError))
        return Refuse("cannot write " + marker + ": " + markerError);
    const bool written = file.WriteAllAt(oldSize, composed.data(), std::int64_t(composed.size())) && file.Sync();
    const std::string why = file.ErrorText();
    if (written) RemoveLeftOver(marker, TDoneChange::GameAppended);
    else if (file.Truncate(oldSize) && file.Sync()) RemoveLeftOver(marker, TDoneChange::FileAsItWas);
    if (!written) return Refuse("cannot write " + index_.CurrentFileName() + ": " + why);
    // The line ends in front of the game belong to no entry.
    const std::int64_t start = oldSize + std::int64_t(game.gameStart);
    const std::int32_t newID = index_.LastGameID() + 1;
    entries.push_back(TGameEntry{newID, start, oldSize + std::int64_t(composed.size())});
    index_.SetLastGameID(newID);
    AddRowFiltered(std::int64_t(entries.size()) - 1, -1);
    TellEntryChanged(TEntryChange::Inserted, std::int64_t(entries.size()) - 1, text);
    gameID = newID;
    return true;
}

// The file is already as it should be: a leftover that stays is reported, marked as done.
void TGameList::RemoveLeftOver(const std::string& leftOverName, TDoneChange done) {
    TStoreMessage kept;
    if (RemoveLeftOverOfDoneChange(leftOverName, kept) || !OnStoreMessage) return;
    kept.done = done;
    OnStoreMessage(kept);
}

bool TGameList::BackUpTail(TBinaryFile& file, std::size_t entry, std::int64_t from, TBinaryFile& backup) {
    backupFileName_ = ChooseBackupFileName(index_.CurrentFileName(), std::int64_t(entry) + 1, index_.GameTotal());
    std::string why;
    // The file is untouched until the backup is whole: up to there a cancel loses nothing.
    cancelled_ = false;
    // The backup is the first half of the rewrite's progress, moving the file the second.
    traceFrom_ = 0;
    traceShare_ = 50;
    const auto progress = [this](int percent) {
        if (Trace(percent, TCancelMode::cmNoCancel)) return true;
        cancelled_ = true;
        return false;
    };
    const bool made = MakeBackupCopy(file, from, backupFileName_, progress, backup, why);
    Trace(-1, TCancelMode::cmCancelDenied);
    traceFrom_ = 50;
    if (!made) {
        Refuse(cancelled_ ? "cancelled before the file was changed"
                          : "the backup copy of the file's tail (" + backupFileName_ + ") could not be made: " + why);
        backupFileName_.clear();
    }
    return made;
}

// A rewrite that did not complete keeps its backup as the record of the tail.
void TGameList::FinishRewrite(bool written, const TBinaryFile& file) {
    if (written) {
        RemoveLeftOver(backupFileName_, TDoneChange::ChangeDone);
        backupFileName_.clear();
    } else if (!backupFileName_.empty()) {
        Refuse("writing the file failed part-way (" + file.ErrorText() + "); " + backupFileName_ +
               " holds its games from the changed one on (veltrano-cli recover puts them back)");
    }
    EndPGNChange();
    busy_ = false;
    traceFrom_ = 0;
    traceShare_ = 100;
    Trace(0, TCancelMode::cmCancelDenied);
}

bool TGameList::RewritePGN(std::size_t entry, TWriteKind kind, const std::string& composed) {
    if (!BeginPGNChange()) return false;
    TBinaryFile file;
    if (!OpenForChange(file)) {
        EndPGNChange();
        return false;
    }
    busy_ = true;
    const TGameEntry& game = index_.Entries()[entry];
    const std::int64_t readFrom = kind == TWriteKind::Insert ? game.StartOffset() : game.EndOffset();
    TBinaryFile backup;
    bool written = BackUpTail(file, entry, game.StartOffset(), backup);
    if (written) {
        written = WriteTextMovingTail(file, game.StartOffset(), readFrom, composed,
                                      TTailCopy{backup, readFrom - game.StartOffset()},
                                      [this](int percent) { Trace(percent, TCancelMode::cmCancelDenied); }) &&
                  file.Sync();
    }
    FinishRewrite(written, file);
    return written;
}

bool TGameList::DeleteGames(std::span<const std::int64_t> rows, std::int64_t& deleted) {
    deleted = 0;
    if (!WritesAllowed()) return false;
    // A record store's rows stay in place when a game goes.
    if (IsRecordStore()) {
        for (const std::int64_t row : rows) {
            if (!DeleteGame(row)) return false;
            ++deleted;
            if (!lastError_.empty()) return true;  // deleted, but not for sure: no more are tried
        }
        return true;
    }
    std::vector<std::int64_t> gone;
    for (const std::int64_t row : rows) {
        gone.push_back(EntryOfRow(row));
        if (gone.back() < 0) return Refuse("there is no row " + std::to_string(row + 1));
    }
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    if (gone.empty()) return true;
    if (!DeleteEntriesFromPGN(gone)) return false;
    deleted = std::int64_t(gone.size());
    return true;
}

// Each game goes with the bytes up to the next game (the last with its own text only),
// as single deletes from the first to the last would take.
bool TGameList::DeleteEntriesFromPGN(const std::vector<std::int64_t>& gone) {
    if (!BeginPGNChange()) return false;
    TBinaryFile file;
    if (!OpenForChange(file)) {
        EndPGNChange();
        return false;
    }
    busy_ = true;
    auto& entries = index_.Entries();
    const auto spanOf = [&](std::size_t entry) {
        return TByteRange{entries[entry].StartOffset(),
                          entry + 1 < entries.size() ? entries[entry + 1].StartOffset() : entries[entry].EndOffset()};
    };
    std::vector<TByteRange> gaps;
    for (const std::int64_t entry : gone) {
        const TByteRange span = spanOf(std::size_t(entry));
        if (!gaps.empty() && gaps.back().to == span.from) gaps.back().to = span.to;
        else gaps.push_back(span);
    }
    TBinaryFile backup;
    bool written = BackUpTail(file, std::size_t(gone.front()), gaps.front().from, backup);
    if (written)
        written = CloseGaps(file, gaps, TTailCopy{backup, 0},
                            [this](int percent) { Trace(percent, TCancelMode::cmCancelDenied); }) &&
                  file.Sync();
    FinishRewrite(written, file);
    if (!written) return false;
    std::size_t kept = 0, next = 0;
    std::int64_t removedBytes = 0;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        if (next < gone.size() && gone[next] == std::int64_t(entry)) {
            const TByteRange span = spanOf(entry);  // the later entries are not moved yet
            removedBytes += span.to - span.from;
            ++next;
            continue;
        }
        TGameEntry moved = entries[entry];
        moved.Shift(-removedBytes);
        entries[kept++] = moved;
    }
    entries.resize(kept);
    rows_.RemoveEntries(gone);
    if (filter_) filter_->EntriesRemoved(gone);
    if (gone.size() == 1) TellEntryChanged(TEntryChange::Removed, gone.front(), {});
    else if (OnEntriesRemoved) OnEntriesRemoved(gone);
    return true;
}
