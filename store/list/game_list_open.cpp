// Opening and closing files in the game list: ".pgn" files go to the index, every other
// file to the record store.
#include <algorithm>
#include <filesystem>

#include "store/index/place_check.h"
#include "store/list/game_list.h"
#include "store/packed/packed_format.h"

namespace {

// Example for the open check's step: a 1600000-byte index file gives 1600000 / 8 / 200 = 1000.
constexpr std::int64_t CheckedEntries = 200;  // entries looked at by a store's open check

}  // namespace

TGameList::TGameList() {
    // Points the shared header at the list's own tag storage.
    header_.OtherTags = &otherTags_;
    // The forwarders look up the list's hooks at each call, so hooks set after construction still
    // take effect.
    index_.OnPGNTrace = [this](int percent, TCancelMode& mode) {
        if (OnPGNTrace) OnPGNTrace(percent, mode);
    };
    index_.BeforeCreatePGNFile = [this](const std::string& fileName, bool& create) {
        if (BeforeCreatePGNFile) BeforeCreatePGNFile(fileName, create);
    };
}

TGameList::~TGameList() = default;

const std::string& TGameList::CurrentFileName() const {
    // For a packed file the index holds the unpacked copy, so the packed name is reported instead.
    if (IsPacked()) return packedName_;
    return IsRecordStore() ? storeFileName_ : index_.CurrentFileName();
}

bool TGameList::FileOpen() const { return IsRecordStore() || index_.FileOpen(); }

bool TGameList::Busy() const { return busy_ || index_.Busy() || (store_ && store_->Busy()); }

std::int64_t TGameList::GameTotal() { return IsRecordStore() ? store_->LiveCount() : index_.GameTotal(); }

void TGameList::SetKeepOpen(bool keepOpen) {
    if (store_) store_->SetKeepOpen(keepOpen);
}

TOpenResult TGameList::OpenFile(const std::string& fileName) {
    bool idle = false;
    // compare_exchange sets busy_ only if it was false, so a second concurrent call gets Busy
    // instead of also opening.
    if (index_.Busy() || (store_ && store_->Busy()) || !busy_.compare_exchange_strong(idle, true))
        return TOpenResult::Busy;
    const TOpenResult result = OpenOrClose(fileName);
    busy_ = false;
    return result;
}

TOpenResult TGameList::OpenOrClose(const std::string& fileName) {
    // Any change of file drops the write lock and the filter.
    ReleaseWriteLock();
    filter_.reset();
    placesGiven_ = false;
    if (IsPackedFileName(fileName)) return OpenPacked(fileName);
    // An empty name closes the store, the index and both readers, and clears the rows.
    if (fileName.empty()) {
        packedName_.clear();
        CloseStore();
        index_.OpenFile("");
        reader_.Close();
        scanReader_.Close();
        rows_.Clear();
        return TOpenResult::Closed;
    }
    std::error_code error;
    // Reopening the store already open changes nothing. If equivalent fails it returns false and
    // the open continues.
    if (IsRecordStore() && std::filesystem::equivalent(fileName, storeFileName_, error)) return TOpenResult::Unchanged;
    if (FileExists(fileName) && !IsRegularFile(fileName)) return TOpenResult::NotAFile;
    return index_.HandlesAsPGN(fileName) ? OpenPGN(fileName) : OpenStore(fileName);
}

TOpenResult TGameList::OpenPGN(const std::string& fileName) {
    if (IsRecordStore()) {
        CloseStore();
        rows_.Clear();
    }
    placesGiven_ = false;
    // Stamped before the scan: a change made while it runs shows at the first write.
    const bool existed = FileExists(fileName);
    // The stamp is taken before the scan. A file that did not exist may be created by the index,
    // so its stamp is taken afterwards.
    const TFileStamp before = StampOf(fileName);
    OpenScanReader(fileName);
    const TOpenResult result = index_.OpenFile(fileName);
    if (result == TOpenResult::Opened || result == TOpenResult::ReadFailed) {
        packedName_.clear();
        stamp_ = existed ? before : StampOf(fileName);
        TakeScannedPGN(result);
    }
    return result;
}

bool TGameList::OpenPGNAtPlaces(const std::string& fileName, const std::function<std::vector<TGameEntry>()>& places) {
    bool idle = false;
    if (index_.Busy() || (store_ && store_->Busy()) || !busy_.compare_exchange_strong(idle, true)) return false;
    OpenOrClose("");
    const TFileStamp before = StampOf(fileName);
    // places() is called only for a regular file. The list keeps the places only if the reader
    // also opened.
    placesGiven_ = IsRegularFile(fileName) && index_.OpenAtPlaces(fileName, places());
    if (placesGiven_) {
        stamp_ = before;
        TakeScannedPGN(TOpenResult::Opened);
        placesGiven_ = index_.FileOpen();
    }
    busy_ = false;
    return placesGiven_;
}

bool TGameList::PlacesHold(std::span<const std::int64_t> entries) {
    if (!placesGiven_ || entries.empty()) return true;
    const auto [first, last] = std::minmax_element(entries.begin(), entries.end());
    // Vacuously true when no places were given or no entries were asked about. Otherwise the
    // places are checked through the largest entry, and a negative entry fails.
    return *first >= 0 && PlacesHoldThrough(reader_, index_.Entries(), std::size_t(*last), reader_.Size());
}

void TGameList::TakeScannedPGN(TOpenResult result) {
    if (result != TOpenResult::Opened && result != TOpenResult::ReadFailed) return;
    // Every game of the file gets a row: the filter only judges games added later.
    rows_.Reset(index_.GameTotal());
    sortKey_ = TSortKey::FileOrder;
    // If the reader cannot open, the index is closed too, so the list never shows games it cannot
    // read.
    if (!OpenReader()) index_.OpenFile("");
}

// Opened before the scan finds a game, so that the first games can be read at once.
void TGameList::OpenScanReader(const std::string& fileName) {
    // The scan gate is held while the scan reader opens.
    const auto gate = index_.HoldScanGate();
    scanReader_.Open(fileName, TBinaryFile::Mode::ReadOnly);
}

bool TGameList::OpenReader() {
    // The previous file's window must not serve reads of the new one.
    windowStart_ = -1;
    return reader_.Open(index_.CurrentFileName(), TBinaryFile::Mode::ReadOnly);
}

TOpenResult TGameList::OpenStore(const std::string& fileName) {
    lastError_.clear();
    if (!FileExists(fileName)) {
        bool create = true;
        // The file is created unless the hook says no. Without a hook it is always created.
        if (BeforeCreatePGNFile) BeforeCreatePGNFile(fileName, create);
        if (!create) return TOpenResult::NotCreated;
    }
    auto store = std::make_unique<TChessDatabase>();
    HookStore(*store);
    // The new store is opened before anything is closed, so a failure leaves the current file
    // open.
    if (!store->OpenStore(fileName)) {
        lastError_ = store->LastErrorText();
        return TOpenResult::OpenFailed;
    }
    index_.OpenFile("");
    reader_.Close();
    store_ = std::move(store);
    storeFileName_ = fileName;
    rows_.Reset(store_->RecordCount());
    sortKey_ = TSortKey::FileOrder;
    return TOpenResult::Opened;
}

void TGameList::HookStore(TChessDatabase& store) {
    // The captured reference is to the heap object, which moving the unique_ptr into store_ does
    // not relocate. A file size that cannot be read gives a step of 0.
    store.OnCheckStep = [&store] {
        std::error_code error;
        const auto size = std::filesystem::file_size(store.IndexFileName(), error);
        return error ? std::int64_t{0} : std::int64_t(size / 8) / CheckedEntries;
    };
    store.OnProgress = [this](int percent, bool& abort) {
        TCancelMode mode = TCancelMode::cmNoCancel;
        if (OnPGNTrace) OnPGNTrace(percent, mode);
        // Only cmCancel aborts the store's work.
        abort = mode == TCancelMode::cmCancel;
    };
    store.OnBeforeRebuild = [this, &store] {
        // Reported only when an existing index was replaced, not when the store had none at open.
        if (store.IndexExistedAtOpen()) Tell(TStoreMessageKind::IndexRebuilt, "");
    };
    store.OnStoreError = [this, &store] { Tell(TStoreMessageKind::StoreUnreadable, store.FileName()); };
}

void TGameList::Tell(TStoreMessageKind kind, const std::string& fileName) {
    // Messages are dropped when no handler is set.
    if (!OnStoreMessage) return;
    TStoreMessage message;
    message.kind = kind;
    message.fileName = fileName;
    OnStoreMessage(message);
}

void TGameList::CloseStore() {
    store_.reset();
    storeFileName_.clear();
}
