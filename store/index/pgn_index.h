#pragma once
// The in-memory index of an open PGN file: one entry {GameID, StartOffset, EndOffset} per
// game, built by one pass over the file each time it is opened.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "store/index/game_entry.h"

enum class TCancelMode { cmCancelDenied, cmNoCancel, cmCancel };

// Progress of a long operation. A handler may set cmCancel when it was given cmNoCancel;
// Percent 0 at the end says the operation is over.
using TPGNTraceEvent = std::function<void(int percent, TCancelMode& cancelMode)>;
// Raised before a missing file is created; the handler may set createNewPGNFile false.
using TBeforeCreatePGNFileEvent = std::function<void(const std::string& fileName, bool& createNewPGNFile)>;

enum class TOpenResult {
    Opened,       // scanned; after a cancel ScanIncomplete tells that only a part is indexed
    Unchanged,    // the same file with a complete index
    Closed,       // an empty name closed the file
    Busy,         // another operation runs
    NotPGN,       // IsPGNFile refused the file
    OtherFormat,  // not a ".pgn" name: held by the record store, not here
    NotCreated,   // a missing file whose creation the handler refused
    OpenFailed,   // the file could not be opened or created
    NotAFile,     // a folder, a pipe or a device: not opened, so that nothing waits on it
    ReadFailed,   // a read error ended the scan; the games found before it stay
};

// True for ".pgn" names, in any letter case: the files the game list holds as PGN text
// (every other file is a record store to it).
bool HasPGNExtension(const std::string& fileName);

// Where a scan's bytes come from when they are not read from the file itself: a
// compressed file unpacked while it is scanned. read gives up to size bytes (0 at the
// end, -1 on an error); percent says how far the source is read.
struct TScanSource {
    std::function<std::int64_t(char* out, std::size_t size)> read;
    std::function<int()> percent;
    // After a cancel: keep what was read as the file, for the games found so far.
    std::function<void()> keepPartial;
};

class TPgnIndex {
public:
    TPGNTraceEvent OnPGNTrace;
    TBeforeCreatePGNFileEvent BeforeCreatePGNFile;
    bool TreatAllAsPGN = false;  // every file is PGN whatever its extension
    // Bytes read at a time by the scan; tests make it small to put starts on block edges.
    std::size_t BlockSize = 1 << 20;
    // Raised by the scan for each game found, in file order, with its text while that is
    // still in memory; a game longer than ScannedGameLimit may come with empty text. Who
    // wants every game's tags reads the file once instead of twice.
    std::function<void(std::int64_t entry, std::string_view text)> OnGameScanned;
    static constexpr std::size_t ScannedGameLimit = 1 << 18;

    TPgnIndex() = default;
    TPgnIndex(const TPgnIndex&) = delete;
    TPgnIndex& operator=(const TPgnIndex&) = delete;

    // Opens and scans a PGN file, creating it when missing; an empty name closes the file.
    // The same file again is rescanned only when its last scan was cancelled.
    TOpenResult OpenFile(const std::string& fileName);
    // Scans the source's bytes, which end up in the file fileName (read-only), and opens
    // that file once the source has ended.
    TOpenResult OpenFromSource(const std::string& fileName, const TScanSource& source);
    void CloseFile();
    // Opens a PGN file at places known to be its games' (a cache of the file as it is
    // now), without a scan: GameIDs from 0 in file order, as a scan gives them. False,
    // with no file open, when they cannot be the file's (PlacesInOrder); what lies at
    // them is the caller's to check.
    bool OpenAtPlaces(const std::string& fileName, std::vector<TGameEntry> entries);

    // True for ".pgn" names (in any letter case), or for every name with TreatAllAsPGN.
    bool HandlesAsPGN(const std::string& fileName) const;

    const std::string& CurrentFileName() const { return currentFileName_; }
    bool FileOpen() const { return file_.is_open(); }
    bool ReadOnly() const { return readOnly_; }
    // Files are opened for reading only, even where writing is allowed (a command that
    // only reads); ReadOnly() then holds.
    bool ReadingOnly = false;

    bool Busy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }
    bool ScanIncomplete() const { return scanIncomplete_; }
    void SetScanIncomplete(bool incomplete) { scanIncomplete_ = incomplete; }
    // The highest GameID handed out; a new game gets LastGameID() + 1.
    std::int32_t LastGameID() const { return lastGameID_; }
    void SetLastGameID(std::int32_t id) { lastGameID_ = id; }

    std::int64_t GameTotal() const { return static_cast<std::int64_t>(entries_.size()); }
    // The games found by the scan that is running; 0 when none runs.
    std::int64_t GamesFound() const { return busy_ ? found_.load() : 0; }
    // While a scan runs on one thread, another may read the games it has found: their
    // entries stay where they are except when the list is moved to grow, which the scan
    // does only while holding the gate, and a reader holds it while it copies one.
    std::unique_lock<std::mutex> HoldScanGate() const { return std::unique_lock(scanGate_); }
    // Under the gate: entry `entry` of the games found, of the scan that runs or ran last.
    bool FoundEntry(std::int64_t entry, TGameEntry& game) const;
    // In file order. Game access changes them when it inserts, replaces or deletes games.
    std::vector<TGameEntry>& Entries() { return entries_; }
    const std::vector<TGameEntry>& Entries() const { return entries_; }

    // The open file, binary, read-write unless ReadOnly(). Seek before each read or write.
    std::fstream& File() { return file_; }
    // Size of the open file (pending writes flushed); moves the stream's position.
    std::int64_t FileSize();

private:
    TOpenResult OpenExisting(const std::string& fileName);
    TOpenResult CreateAndOpen(const std::string& fileName);
    bool SameAsCurrent(const std::string& fileName) const;
    TOpenResult Reopen(std::string fileName);
    bool OpenStream(std::string fileName);
    TOpenResult Scan();
    std::int64_t ReadScanBlock(char* out, std::size_t size);
    void AddEntry(std::int64_t start, std::int64_t end, std::int64_t fileSize);
    void ReportScanned(std::string_view buffer, std::int64_t bufferStart);

    std::fstream file_;
    const TScanSource* source_ = nullptr;  // while OpenFromSource scans
    std::string currentFileName_;
    std::vector<TGameEntry> entries_;
    mutable std::mutex scanGate_;
    std::atomic<std::int64_t> found_ = 0;  // entries complete for readers under the gate
    std::atomic<bool> busy_ = false;
    bool readOnly_ = false;
    bool scanIncomplete_ = false;
    std::int32_t lastGameID_ = -1;
};
