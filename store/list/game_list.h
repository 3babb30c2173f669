#pragma once
// TGameList: the games of one open file as rows, without any widget. It owns the PGN
// index (".pgn" files, or every file with TreatAllAsPGN) and the record store (every
// other file), reads, appends, inserts, replaces and deletes single games in place,
// loads the header of a row's game on demand and sorts the rows by a header key.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/files/binary_file.h"
#include "store/files/write_lock.h"
#include "store/index/pgn_index.h"
#include "store/list/game_filter.h"
#include "store/list/game_rows.h"
#include "store/packed/packed_error.h"
#include "store/records/chess_database.h"
#include "store/safety/store_message.h"
#include "store/sort/sort_keys.h"
#include "store/tags/event_data.h"
#include "store/tags/tag_selection.h"
#include "store/text/game_text.h"

class TGameList {
public:
    TPGNTraceEvent OnPGNTrace;
    TBeforeCreatePGNFileEvent BeforeCreatePGNFile;
    std::function<void(const std::string& pgnGame, std::int32_t gameID)> OnPGNDblClick;
    std::function<void(const TEventData& gameHeader, bool& showThisGame)> OnFilterRequest;
    // The line end of games written into a PGN file that has none yet; a file that has
    // one keeps its own.
    std::string NewFileLineEnd = "\n";
    // Asked before a game's text is written (every write): false with the reason refuses
    // it. The reader above the store checks that the text reads as a game.
    std::function<bool(const std::string& gameText, std::string& why)> CheckGameText;
    // What the user is told beside a result: a record store's index is rebuilt or the
    // store cannot be read, or a completed change's leftover stays. Raised on the thread
    // that calls the list.
    std::function<void(const TStoreMessage& message)> OnStoreMessage;
    // Raised after each write that changed an entry, on the writing thread, so that what
    // is kept beside the list (the header index) follows: the entry's game text for
    // Inserted (in front of the old entry, or at the end) and Replaced.
    enum class TEntryChange { Inserted, Replaced, Removed, DeletedInPlace };
    std::function<void(TEntryChange change, std::int64_t entry, std::string_view gameText)> OnEntryChanged;
    // Raised once when DeleteGames removed several entries of a PGN file (ascending, as
    // they were numbered before); a single one is told to OnEntryChanged as Removed.
    std::function<void(std::span<const std::int64_t> entries)> OnEntriesRemoved;

    TGameList();
    ~TGameList();
    TGameList(const TGameList&) = delete;
    TGameList& operator=(const TGameList&) = delete;

    // Opening (an empty name closes the file). It may run on a worker thread while the
    // user-interface thread only asks Busy(), which holds for the whole opening.
    TOpenResult OpenFile(const std::string& fileName);
    // Opens a PGN file without a scan, at the places places() gives (a cache of the file),
    // asked for only once the file is stamped: a change made meanwhile is refused at the
    // first write as after a scan. False, with no file open, when it gives none or they
    // cannot be the file's.
    bool OpenPGNAtPlaces(const std::string& fileName, const std::function<std::vector<TGameEntry>()>& places);
    // Whether the open file's places came from OpenPGNAtPlaces rather than a scan (a file
    // read again under the write lock was scanned).
    bool PlacesGiven() const { return placesGiven_; }
    // Whether the games up to the last of these entries, and the one after it, lie where
    // the list says: the file read up to there when its places were given; a scan's are
    // its own.
    bool PlacesHold(std::span<const std::int64_t> entries);
    void SetTreatAllAsPGN(bool all) { index_.TreatAllAsPGN = all; }
    // PGN files are opened for reading only and every write is refused.
    void SetReadingOnly(bool readingOnly) { index_.ReadingOnly = readingOnly; }
    const std::string& CurrentFileName() const;
    // A compressed file (or "ARCHIVE:NAME") is read from its unpacked copy and never
    // written: IsPacked() then holds, and CurrentFileName() is the packed name.
    bool IsPacked() const { return !packedName_.empty(); }
    // Why the last compressed file could not be opened (LastError() says it in English).
    const TPackedError& PackedError() const { return packedError_; }
    bool FileOpen() const;
    bool IsRecordStore() const { return store_ != nullptr; }
    bool Busy() const;
    bool ScanIncomplete() const { return !IsRecordStore() && index_.ScanIncomplete(); }
    std::int64_t GameTotal();
    const TPgnIndex& Index() const { return index_; }
    // Whether another program changed the PGN file since the list read it (the writes
    // refuse it then; so does whatever relies on the list's picture of the file).
    bool ChangedSinceRead() const;
    // The entry of a game ID, -1 when none.
    std::int64_t EntryOfGameID(std::int32_t gameID);
    TChessDatabase* Store() { return store_.get(); }
    void SetKeepOpen(bool keepOpen);
    // Handed each game of a PGN file while OpenFile scans it (TPgnIndex::OnGameScanned).
    void SetOnGameScanned(std::function<void(std::int64_t entry, std::string_view text)> handler) {
        index_.OnGameScanned = std::move(handler);
    }

    // Game access. Writes return false with LastError() saying why; a read that got no
    // text leaves ReadError() saying why ("" for a game that is only blanks).
    bool GetGame(std::int64_t entry, std::int32_t& gameID, std::string& text);
    const std::string& ReadError() const { return readError_; }
    // Whether the entry holds a game: a record store keeps the entries of deleted games.
    bool IsLiveEntry(std::int64_t entry);
    std::int64_t EntryCount() { return IsRecordStore() ? store_->RecordCount() : index_.GameTotal(); }
    bool AppendGame(std::int32_t& gameID, const std::string& text);
    bool InsertGame(std::int64_t row, std::int32_t& gameID, const std::string& text);
    bool ReplaceGame(std::int32_t& gameID, const std::string& text);
    // True once the game is deleted; LastError() then still says so when the deletion
    // might not last (a record store whose last sync failed).
    bool DeleteGame(std::int64_t row);
    // The games at these rows (any order, a repeat counts once) in one pass: a PGN file is
    // rewritten once behind one backup of its tail from the first of them, and loses all
    // of them or none. A record store's go one by one up to the first refusal or doubtful
    // sync (true then, with LastError() saying so, as DeleteGame). deleted counts the games
    // gone; false with LastError() when one was refused.
    bool DeleteGames(std::span<const std::int64_t> rows, std::int64_t& deleted);
    const std::string& LastError() const { return lastError_; }
    // Whether the last write was stopped through OnPGNTrace while the backup of the tail
    // was made, before the file was touched: it is as it was, and LastError() says so.
    bool LastCancelled() const { return cancelled_; }
    // Holds a PGN file's write lock across the calls that follow (a command that reads
    // the list, then writes to it); a file that another program changed before the lock
    // was taken is read again. False with LastError() when another writer keeps it.
    bool HoldWriteLock();
    void ReleaseWriteLock();
    const std::string& BackupFileName() const { return backupFileName_; }

    // Rows.
    std::int64_t RowCount() const { return rows_.Count(); }
    std::int64_t EntryOfRow(std::int64_t row) const { return rows_.EntryOfRow(row); }
    bool LoadRowHeader(std::int64_t entry);
    // The same header without MoveText, for drawing and listing rows: of a PGN file only
    // the head of the game that holds its tag section is read. With onlyTags, only the
    // tag lines with those prefixes ("[WHITE ") are read.
    bool LoadRowTags(std::int64_t entry, std::span<const std::string_view> onlyTags = {});
    const TEventData& Header() const { return header_; }
    TSortKey SortKey() const { return sortKey_; }
    void SortBy(TSortKey key);
    // The same with the key text of every entry (by entry index) read by the caller, who
    // has read the games anyway: the file is not read again. The list is taken over.
    void SortBy(TSortKey key, TSortKeyList&& entryKeys);
    // SortBy, except that a sort cancelled through OnPGNTrace puts the earlier order and
    // key back; false then.
    bool SortByCancellable(TSortKey key);
    // The games a search left on show; null when every game is. Opening a file drops it;
    // inserting and deleting games move it along, and a game written into the file
    // joins it, so that what the user saved stays in view.
    const TGameFilter* Filter() const { return filter_ ? &*filter_ : nullptr; }
    TGameFilter* Filter() { return filter_ ? &*filter_ : nullptr; }
    void SetFilter(std::optional<TGameFilter> filter) { filter_ = std::move(filter); }

    // Double click or Enter on the row: raises OnPGNDblClick with the game's text.
    void ChooseRow(std::int64_t row);

    // While OpenFile scans a PGN file on a worker thread, another thread may read the
    // games found so far: rows in file order, one per entry. Each read is kept apart from
    // the scan's growth by the index's gate; once the list is idle they read as usual.
    std::int64_t GamesFound() const { return index_.GamesFound(); }
    bool GetFoundGame(std::int64_t entry, std::int32_t& gameID, std::string& text);
    bool LoadFoundRowTags(std::int64_t entry);
    void ChooseFoundGame(std::int64_t entry);

private:
    // Opening.
    TOpenResult OpenOrClose(const std::string& fileName);
    TOpenResult OpenPGN(const std::string& fileName);
    TOpenResult OpenStore(const std::string& fileName);
    TOpenResult OpenPacked(const std::string& fileName);
    TOpenResult OpenUnpackedCopy(const std::string& copy);
    TOpenResult RefusePacked(const TPackedError& error, const std::string& fileName, TOpenResult result);
    void TakeScannedPGN(TOpenResult result);
    void HookStore(TChessDatabase& store);
    void Tell(TStoreMessageKind kind, const std::string& fileName);
    void CloseStore();
    bool OpenReader();
    void OpenScanReader(const std::string& fileName);

    // Reading.
    bool GameBytes(const TGameEntry& entry, std::string_view& bytes);
    bool GameView(std::int64_t entry, std::string_view& text, bool& deleted);
    // At most limit bytes from the start of a PGN file's game; complete says whether that
    // is the whole game.
    bool GameHead(std::int64_t entry, std::int64_t limit, std::string_view& text, bool& complete);
    // At most limit bytes from the start of a game found by a running scan (none when the
    // game is longer and wholeOnly); complete says whether that is the whole game.
    bool FoundBytes(std::int64_t entry, std::int64_t limit, bool wholeOnly, std::string& bytes, bool& complete,
                    std::int32_t& gameID);
    using THeadReader = std::function<bool(std::int64_t limit, std::string_view& text, bool& complete)>;
    // The row tags from a game's head, read longer when the tag section goes on; false
    // when a head could not be read.
    bool TagsFromHead(const THeadReader& readHead, std::span<const std::string_view> onlyTags);
    void AddSortKeyOf(std::int64_t entry, TSortKey key, const TTagSelection& keyTag, TEventData& scratch,
                      TSortKeyList& keys);

    // Writing.
    bool Refuse(const std::string& why);
    bool WritesAllowed();
    bool PrepareGame(const std::string& text, std::string& game);
    bool RefuseStoreWrite();
    bool AppendPrepared(std::int32_t& gameID, const std::string& text);
    bool BeginPGNChange();
    void EndPGNChange();
    bool OpenForChange(TBinaryFile& file);
    bool AppendToPGN(std::int32_t& gameID, const std::string& text);
    bool AppendUnderLock(std::int32_t& gameID, const std::string& text);
    bool RewritePGN(std::size_t entry, TWriteKind kind, const std::string& composed);
    bool DeleteEntriesFromPGN(const std::vector<std::int64_t>& gone);
    bool BackUpTail(TBinaryFile& file, std::size_t entry, std::int64_t from, TBinaryFile& backup);
    void FinishRewrite(bool written, const TBinaryFile& file);
    void RemoveLeftOver(const std::string& leftOverName, TDoneChange done);
    void AddRowFiltered(std::int64_t entry, std::int64_t row);
    void TellEntryChanged(TEntryChange change, std::int64_t entry, std::string_view gameText);
    bool Trace(int percent, TCancelMode mode);

    // Sorting.
    using TAddKey = std::function<void(std::int64_t entry, TSortKeyList& keys)>;
    void SortWith(TSortKey key, const TAddKey& addKey, TSortKeyList* entryKeys = nullptr);
    void SortByNewKey(TSortKey key, const TAddKey& addKey, TSortKeyList* entryKeys);
    bool RowsAreEntries(std::size_t entryCount) const;
    void ReverseRows();
    bool SortStep();

    TPgnIndex index_;
    std::unique_ptr<TChessDatabase> store_;
    std::string storeFileName_;
    std::string packedName_;
    TPackedError packedError_;
    TBinaryFile reader_;
    TBinaryFile scanReader_;  // the file being scanned, for the reads of games found so far
    std::string found_;       // a found game's bytes
    std::string window_;  // a window of the file kept for reading games in file order
    std::string scratch_;  // a game read outside the window
    std::int64_t windowStart_ = -1;
    std::int64_t lastReadEnd_ = -1;  // where the last game read ended
    TGameRows rows_;
    std::optional<TGameFilter> filter_;
    TEventData header_;
    std::vector<std::string> otherTags_;
    TSortKey sortKey_ = TSortKey::FileOrder;
    std::atomic<bool> busy_ = false;  // also read by a view while a worker thread opens a file
    std::string lastError_;
    bool cancelled_ = false;
    std::string readError_;
    std::string backupFileName_;
    TWriteLock writeLock_;
    bool lockHeldByCaller_ = false;
    TFileStamp stamp_;  // the PGN file as the index last saw it
    bool placesGiven_ = false;
    std::int64_t stepsDone_ = 0, stepsTotal_ = 0;
    int traceFrom_ = 0, traceShare_ = 100;  // the part of a rewrite's progress a phase reports
    int lastPercent_ = -1;
};
