// Appending, and the in-place rewrites of a PGN file behind a backup of its tail.
#include <cstdio>

#include "store/backup_copy.h"
#include "store/game_list.h"
#include "store/tail_move.h"

// Passes the progress to OnPGNTrace when one is set. The result depends only on mode: false just
// for cmCancel.
bool TGameList::Trace(int percent, TCancelMode mode) {
    if (OnPGNTrace) OnPGNTrace(percent, mode);
    return mode != TCancelMode::cmCancel;
}

bool TGameList::AppendToPGN(std::int32_t& gameID, const std::string& text) {
    TBinaryFile file;
    if (!file.Open(index_.CurrentFileName(), TBinaryFile::Mode::ReadWrite)) return Refuse("the file cannot be written");
    auto& entries = index_.Entries();
    const std::int64_t oldSize = file.Size();
    const std::string composed = ComposeGameText(text, TWriteKind::Append, std::int64_t(entries.size()), false);
    // A failed write cuts the file back to its old size, so no part of the game stays behind.
    if (oldSize < 0 || !file.WriteAllAt(oldSize, composed.data(), std::int64_t(composed.size()))) {
        file.Truncate(oldSize);
        return Refuse("the file cannot be written");
    }
    // Reset after every change to the file's bytes, as FinishRewrite also does.
    windowStart_ = -1;
    // The separator in front of the game belongs to no entry.
    const std::int64_t start = entries.empty() ? oldSize : oldSize + std::int64_t(GameSeparator.size());
    // Numbers continue from the last one given, so a deleted game's number is not reused.
    const std::int32_t newID = index_.LastGameID() + 1;
    entries.push_back(TGameEntry{newID, start, oldSize + std::int64_t(composed.size())});
    index_.SetLastGameID(newID);
    AddRowFiltered(std::int64_t(entries.size()) - 1, -1);
    gameID = newID;
    return true;
}

bool TGameList::BackUpTail(TBinaryFile& file, std::size_t entry, std::int64_t from) {
    // The backup's name is built from the game's 1-based number and the game total.
    backupFileName_ = ChooseBackupFileName(index_.CurrentFileName(), std::int64_t(entry) + 1, index_.GameTotal());
    const bool made = MakeBackupCopy(file, from, backupFileName_,
                                     [this](int percent) { return Trace(percent, TCancelMode::cmNoCancel); });
    // From here on the rewrite reports progress with cancelling refused.
    Trace(-1, TCancelMode::cmCancelDenied);
    if (!made) {
        // Cleared so that FinishRewrite does not point to a backup that was never made.
        backupFileName_.clear();
        Refuse("the backup copy of the file's tail could not be made (cancelled or not enough room)");
    }
    return made;
}

void TGameList::FinishRewrite(bool written) {
    if (written) {
        // The backup is removed only after the write and its sync succeeded; otherwise the message
        // names it.
        std::remove(backupFileName_.c_str());
        backupFileName_.clear();
    } else if (!backupFileName_.empty()) {
        Refuse("writing the file failed part-way; " + backupFileName_ +
               " holds its games from the changed one on (veltrano-cli recover puts them back)");
    }
    windowStart_ = -1;
    busy_ = false;
    Trace(0, TCancelMode::cmCancelDenied);
}

bool TGameList::RewritePGN(std::size_t entry, TWriteKind kind, const std::string& composed) {
    TBinaryFile file;
    if (!file.Open(index_.CurrentFileName(), TBinaryFile::Mode::ReadWrite)) return Refuse("the file cannot be written");
    busy_ = true;
    const TGameEntry& game = index_.Entries()[entry];
    // Insert reads the tail from the old game's start, so the old game moves after the new text. A
    // replace reads from its end, so the new text takes its place.
    const std::int64_t readFrom = kind == TWriteKind::Insert ? game.StartOffset : game.EndOffset;
    // The backup covers everything from the game's start to the file's end, the whole region the
    // move rewrites.
    bool written = BackUpTail(file, entry, game.StartOffset);
    if (written) {
        written = WriteTextMovingTail(file, game.StartOffset, readFrom, composed,
                                      [this](int percent) { Trace(percent, TCancelMode::cmCancelDenied); }) &&
                  file.Sync();
    }
    FinishRewrite(written);
    return written;
}

bool TGameList::DeleteFromPGN(std::int64_t row, std::size_t entry) {
    TBinaryFile file;
    if (!file.Open(index_.CurrentFileName(), TBinaryFile::Mode::ReadWrite)) return Refuse("the file cannot be written");
    busy_ = true;
    auto& entries = index_.Entries();
    const std::int64_t removeFrom = entries[entry].StartOffset;
    // Removing up to the next game's start takes the separator after this game too; the last game
    // is removed up to its end.
    const std::int64_t keepFrom = entry + 1 < entries.size() ? entries[entry + 1].StartOffset : entries[entry].EndOffset;
    bool written = BackUpTail(file, entry, removeFrom);
    if (written) {
        written = CloseGap(file, removeFrom, keepFrom,
                           [this](int percent) { Trace(percent, TCancelMode::cmCancelDenied); }) &&
                  file.Sync();
    }
    FinishRewrite(written);
    if (!written) return false;
    // The index changes only once the file is written and synced.
    entries.erase(entries.begin() + std::ptrdiff_t(entry));
    for (std::size_t later = entry; later < entries.size(); ++later) {
        // Later games move back by the removed length: removing 1000 to 1500 moves each of them
        // 500 bytes earlier.
        entries[later].StartOffset -= keepFrom - removeFrom;
        entries[later].EndOffset -= keepFrom - removeFrom;
    }
    rows_.RemoveRow(row);
    return true;
}
