// Reading games, the refusal rules of the writes, and the writes of a record store.
#include <algorithm>

#include "store/list/game_list.h"
#include "store/text/game_size_limit.h"
#include "store/text/line_ends.h"
#include "store/text/single_game.h"
#include "store/text/text_trim.h"

namespace {

// One mebibyte (1 << 20 = 1048576 bytes). Only games of at most half of it, 524288 bytes, fill the
// window, so each fill holds the game and at least as many bytes of the games after it.
constexpr std::int64_t ReadWindow = 1 << 20;

}  // namespace

// The bytes of the game between its offsets, viewed in the read window when they fit.
bool TGameList::GameBytes(const TGameEntry& entry, std::string_view& bytes) {
    // A negative length or start is refused without setting readError_, so GetGame reports its
    // generic text.
    const std::int64_t length = entry.EndOffset() - entry.StartOffset();
    if (length < 0 || entry.StartOffset() < 0) return false;
    // An oversized game is refused before any bytes are read, with readError_ naming the cause.
    if (length > GameSizeLimit) {
        readError_ = OversizedGameText;
        return false;
    }
    // The window counts as covering the game only if the whole game lies inside the bytes actually
    // read, which may be fewer than ReadWindow near the end of the file.
    const bool inWindow = windowStart_ >= 0 && entry.StartOffset() >= windowStart_ &&
                          entry.EndOffset() <= windowStart_ + std::int64_t(window_.size());
    // Only a reader going through the file in order gains from a window; rows in sorted
    // order would each pay for a whole window.
    const bool inFileOrder = entry.StartOffset() == lastReadEnd_;
    // Recorded before the read, so the next game starting here counts as being in file order even
    // if this read fails.
    lastReadEnd_ = entry.EndOffset();
    // Example: the previous game ended at 5000 and this one spans 5000..6000 outside the window,
    // so one read of up to 1048576 bytes at 5000 fills the window.
    if (!inWindow && inFileOrder && length <= ReadWindow / 2) {
        // One read serves the games that follow.
        window_.resize(static_cast<std::size_t>(ReadWindow));
        const std::int64_t got = reader_.ReadAt(entry.StartOffset(), window_.data(), ReadWindow);
        // A short read near the end of the file shrinks the window to what was got. A failed read
        // empties it and sets windowStart_ to -1, which the check below turns into false.
        window_.resize(static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
        windowStart_ = got < 0 ? -1 : entry.StartOffset();
    } else if (!inWindow) {
        // The view points into scratch_ before the read fills it. It stays valid only until the
        // next read into scratch_, which GameView's record-store path also uses.
        scratch_.resize(static_cast<std::size_t>(length));
        bytes = scratch_;
        return reader_.ReadAllAt(entry.StartOffset(), scratch_.data(), length);
    }
    // Reached after a window hit or a fresh fill. The game may still end past the bytes got when
    // the file is shorter than its index says.
    if (windowStart_ < 0 || entry.EndOffset() > windowStart_ + std::int64_t(window_.size())) return false;
    bytes = std::string_view(window_).substr(static_cast<std::size_t>(entry.StartOffset() - windowStart_),
                                             static_cast<std::size_t>(length));
    return true;
}

// For a record store the text goes into scratch_ and deleted comes from the store. For a PGN index
// the entry is checked against GameTotal and deleted stays false.
bool TGameList::GameView(std::int64_t entry, std::string_view& text, bool& deleted) {
    deleted = false;
    if (!FileOpen() || entry < 0) return false;
    if (IsRecordStore()) {
        if (!store_->ReadGame(entry, scratch_, deleted)) {
            readError_ = store_->LastErrorText();
            return false;
        }
        text = scratch_;
        return true;
    }
    return entry < index_.GameTotal() && GameBytes(index_.Entries()[static_cast<std::size_t>(entry)], text);
}

// Works only on the PGN index. Example with limit 4096: a 3000-byte game is complete and comes
// back whole, because substr clips nothing. A 100000-byte game reached by a jump reads only its
// bytes from start to start + 4096.
bool TGameList::GameHead(std::int64_t entry, std::int64_t limit, std::string_view& text, bool& complete) {
    if (!FileOpen() || IsRecordStore() || entry < 0 || entry >= index_.GameTotal()) return false;
    const TGameEntry& game = index_.Entries()[static_cast<std::size_t>(entry)];
    complete = game.EndOffset() - game.StartOffset() <= limit;
    // Games read in file order come from the window; a jump, or a game too long for the
    // window, reads the head alone, so that a game of any size costs no more than limit.
    if (complete || (game.StartOffset() == lastReadEnd_ && game.Length() <= ReadWindow / 2)) {
        if (!GameBytes(game, text)) return false;
        text = text.substr(0, static_cast<std::size_t>(limit));
        return true;
    }
    TGameEntry head = game;
    // A copy of the entry cut to limit bytes, so GameBytes reads the head alone.
    head.SetEnd(head.StartOffset() + limit);
    const bool read = GameBytes(head, text);
    // GameBytes recorded the cut end. The real end is restored so that the next game in the file
    // still counts as being read in order.
    lastReadEnd_ = game.EndOffset();
    return read;
}

// The outputs and readError_ are cleared first, so a failure never shows an earlier call's error
// or text. A deleted record is not treated differently here.
bool TGameList::GetGame(std::int64_t entry, std::int32_t& gameID, std::string& text) {
    gameID = -1;
    text.clear();
    readError_.clear();
    std::string_view bytes;
    bool deleted = false;
    if (!GameView(entry, bytes, deleted)) {
        // Used when the lower layer gave no reason, as for negative offsets or an entry out of
        // range.
        if (readError_.empty()) readError_ = "the game could not be read";
        return false;
    }
    text = TrimPadding(bytes);
    if (!text.empty())
        gameID = IsRecordStore() ? std::int32_t(entry) : index_.Entries()[static_cast<std::size_t>(entry)].GameID;
    // Text that trims to nothing counts as a failure, with gameID -1 and readError_ left empty.
    return !text.empty();
}

// Returns false so callers can write return Refuse(...) or end an && or || chain with it.
bool TGameList::Refuse(const std::string& why) {
    lastError_ = why;
    return false;
}

// The checks run in order, so the first one that fails decides the message. cancelled_ and
// lastError_ are reset here for the write that follows.
bool TGameList::WritesAllowed() {
    lastError_.clear();
    cancelled_ = false;
    if (Busy()) return Refuse("another operation of the list is running");
    if (!FileOpen()) return Refuse("no file is open");
    if (ScanIncomplete()) return Refuse("the file's index is incomplete (its scan was cancelled)");
    if (IsPacked()) return Refuse("the file is compressed and opens read-only; save the games into a .pgn file");
    // The index's read-only state applies only to PGN files. A record store reports its own write
    // failures later.
    if (!IsRecordStore() && index_.ReadOnly()) return Refuse("the file is read-only");
    return true;
}

bool TGameList::RefuseStoreWrite() {
    return Refuse("the record store could not be written: " + store_->LastErrorText());
}

bool TGameList::IsLiveEntry(std::int64_t entry) {
    if (IsRecordStore()) return store_->RecordIsLive(entry);
    return entry >= 0 && entry < index_.GameTotal();
}

// Without a CheckGameText hook the prepared game is accepted. With a hook, its refusal reason is
// stored through Refuse.
bool TGameList::PrepareGame(const std::string& text, std::string& game) {
    std::string why;
    if (!PrepareSingleGame(text, game, why)) return Refuse(why);
    return !CheckGameText || CheckGameText(game, why) || Refuse(why);
}

bool TGameList::AppendGame(std::int32_t& gameID, const std::string& text) {
    std::string game;
    // Short-circuits, so nothing is prepared or written once the list refuses writes.
    return WritesAllowed() && PrepareGame(text, game) && AppendPrepared(gameID, game);
}

bool TGameList::AppendPrepared(std::int32_t& gameID, const std::string& text) {
    // For a record store the new record number doubles as the game ID, and the row is appended at
    // the end.
    if (!IsRecordStore()) return AppendToPGN(gameID, text);
    std::int64_t record = -1;
    if (!store_->AppendGameText(text, record)) return RefuseStoreWrite();
    AddRowFiltered(record, -1);
    TellEntryChanged(TEntryChange::Inserted, record, text);
    gameID = std::int32_t(record);
    return true;
}

bool TGameList::InsertGame(std::int64_t row, std::int32_t& gameID, const std::string& newText) {
    std::string text;
    if (!WritesAllowed() || !PrepareGame(newText, text)) return false;
    const std::int64_t entry = EntryOfRow(row);
    // Falls back to appending for a record store, for a sorted list, or for a row with no entry,
    // since only file order gives the row a place in the file.
    if (IsRecordStore() || sortKey_ != TSortKey::FileOrder || entry < 0) return AppendPrepared(gameID, text);
    const std::string composed =
        ComposeGameText(text, TWriteKind::Insert, index_.GameTotal(), false, FileLineEnd(reader_, NewFileLineEnd)).text;
    // Taken before the rewrite. The ID is committed only after the file has changed.
    const std::int32_t newID = index_.LastGameID() + 1;
    if (!RewritePGN(static_cast<std::size_t>(entry), TWriteKind::Insert, composed)) return false;
    auto& entries = index_.Entries();
    const std::int64_t start = entries[static_cast<std::size_t>(entry)].StartOffset();
    // The entries are shifted before the new one is inserted, so the new entry keeps its start.
    // Example: the entry at 5000 with 800 composed bytes moves to 5800, and the new entry spans
    // 5000..5800.
    for (auto it = entries.begin() + entry; it != entries.end(); ++it) {
        it->Shift(std::int64_t(composed.size()));
    }
    entries.insert(entries.begin() + entry, TGameEntry{newID, start, start + std::int64_t(composed.size())});
    index_.SetLastGameID(newID);
    // Existing rows and the filter are moved up before the new row is added, so they keep pointing
    // at the same games.
    rows_.ShiftForNewEntry(entry);
    if (filter_) filter_->EntryInserted(entry);
    AddRowFiltered(entry, row);
    TellEntryChanged(TEntryChange::Inserted, entry, text);
    gameID = newID;
    return true;
}

// gameID is both input and output: an ID not found, or out of the store's range, appends the game
// and returns its new ID.
bool TGameList::ReplaceGame(std::int32_t& gameID, const std::string& newText) {
    std::string text;
    if (!WritesAllowed() || !PrepareGame(newText, text)) return false;
    if (IsRecordStore()) {
        // A store that cannot be read now is refused: its records are not known to be none.
        std::int64_t records = 0;
        if (!store_->CountRecords(records)) return RefuseStoreWrite();
        // For a record store the game ID is the record number.
        if (gameID < 0 || gameID >= records) return AppendPrepared(gameID, text);
        if (!store_->ReplaceGameText(gameID, text)) return RefuseStoreWrite();
        TellEntryChanged(TEntryChange::Replaced, gameID, text);
        return true;
    }
    auto& entries = index_.Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const TGameEntry& e) { return e.GameID == gameID; });
    if (found == entries.end()) return AppendPrepared(gameID, text);
    const auto entry = static_cast<std::size_t>(found - entries.begin());
    const bool last = entry + 1 == entries.size();
    const std::string composed =
        ComposeGameText(text, TWriteKind::Replace, index_.GameTotal(), last, FileLineEnd(reader_, NewFileLineEnd)).text;
    // Taken before RewritePGN, which reads the same entry.
    const std::int64_t oldLength = found->EndOffset() - found->StartOffset();
    if (!RewritePGN(entry, TWriteKind::Replace, composed)) return false;
    // Example: an old length of 1200 and a new length of 1000 give a shift of -200, applied to
    // this entry's end and to every later entry.
    const std::int64_t shift = std::int64_t(composed.size()) - oldLength;
    entries[entry].SetEnd(entries[entry].EndOffset() + shift);
    for (std::size_t later = entry + 1; later < entries.size(); ++later) entries[later].Shift(shift);
    TellEntryChanged(TEntryChange::Replaced, std::int64_t(entry), text);
    return true;
}

bool TGameList::DeleteGame(std::int64_t row) {
    if (!WritesAllowed()) return false;
    const std::int64_t entry = EntryOfRow(row);
    // A record store marks the record deleted and keeps its row. A PGN file loses the game's bytes
    // through the shared multi-delete path.
    if (entry < 0) return Refuse("there is no row " + std::to_string(row));
    if (IsRecordStore()) {
        if (!store_->DeleteGameRecord(entry)) return RefuseStoreWrite();
        // Set even on success. DeleteGames stops after a deletion that leaves text here.
        lastError_ = store_->LastErrorText();  // when the deletion might not last
        TellEntryChanged(TEntryChange::DeletedInPlace, entry, {});
        return true;
    }
    return DeleteEntriesFromPGN({entry});
}

void TGameList::AddRowFiltered(std::int64_t entry, std::int64_t row) {
    bool show = true;
    // A header that cannot be loaded is never judged and leaves the game shown.
    if (OnFilterRequest && LoadRowHeader(entry)) OnFilterRequest(header_, show);
    if (!show) return;
    if (filter_) filter_->Add(entry);
    // A negative row appends; any other row inserts at that position.
    if (row < 0)
        rows_.AppendRow(entry);
    else
        rows_.InsertRow(row, entry);
}

void TGameList::TellEntryChanged(TEntryChange change, std::int64_t entry, std::string_view gameText) {
    if (OnEntryChanged) OnEntryChanged(change, entry, gameText);
}

bool TGameList::ChangedSinceRead() const {
    // Always false for a record store. For a PGN file it compares the file's current stamp with
    // the one taken when it was read or last written.
    return !IsRecordStore() && FileOpen() && StampOf(index_.CurrentFileName()) != stamp_;
}

std::int64_t TGameList::EntryOfGameID(std::int32_t gameID) {
    // Store IDs are record numbers, checked against the record count. PGN IDs are found by a
    // linear search. -1 means the ID is unknown.
    if (IsRecordStore()) return gameID >= 0 && gameID < store_->RecordCount() ? gameID : -1;
    const auto& entries = index_.Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const TGameEntry& e) { return e.GameID == gameID; });
    return found == entries.end() ? -1 : std::int64_t(found - entries.begin());
}
