// Opening, closing and the record operations of TCustomDatabase.
#include "store/records/record_store.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "store/files/write_lock.h"
#include "store/text/game_size_limit.h"

namespace {

// Little-endian: the least significant byte goes first.
void EncodeSlot(std::int64_t value, unsigned char* bytes) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Reverses EncodeSlot by building the value from the last byte down.
std::int64_t DecodeSlot(const unsigned char* bytes) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
    return static_cast<std::int64_t>(bits);
}

// Undoes the entry coding: 5 and -5 both give position 4, and 0 gives 0.
std::int64_t EntryPosition(std::int64_t entry) { return entry == 0 ? 0 : (entry > 0 ? entry : -entry) - 1; }

// Creates an empty file only when none exists; an existing file is left untouched.
bool CreateWhenMissing(const std::string& fileName) {
    if (FileExists(fileName)) return true;
    TBinaryFile file;
    return file.Open(fileName, TBinaryFile::Mode::CreateReadWrite);
}

}  // namespace

TCustomDatabase::~TCustomDatabase() { Close(); }

// The lock is taken exclusively, waiting up to WriteLockWaitMilliseconds, and a byte is written to
// confirm the file is writable. If either step fails, the lock file is closed again.
bool TCustomDatabase::AcquireLock() {
    // The lock file is never deleted: whoever holds its lock has the store, and deleting
    // it would let a second opener lock a new file beside the first one's. Without a
    // writable lock file only a read-only store may open.
    if (!lock_.Open(lockFileName_, TBinaryFile::Mode::CreateNoFollow)) {
        errorText_ = lock_.ErrorText();
        return readOnly_;
    }
    const char mark = 1;
    if (lock_.LockExclusive(WriteLockWaitMilliseconds) && lock_.WriteAllAt(0, &mark, 1)) return true;
    errorText_ = "the store is in use by another program";
    lock_.Close();
    return false;
}

// An index cut short by an interrupted append or replace is repaired by cutting the data
// file back to its indexed records; any other fault is repaired by a rebuild.
bool TCustomDatabase::VerifyOrRepairIndex() {
    // A sound index is used as it is. An unindexed tail is cut off the data file and synced,
    // unless the store is read-only, where it is left as it is. Anything else is rebuilt, with the
    // owner told before the rebuild and again if it fails.
    const TIndexCheck check = CheckIndex();
    if (check.state == TIndexState::Sound) return true;
    if (check.state == TIndexState::UnindexedTail)
        return readOnly_ || (data_.Truncate(check.dataEnd) && data_.Sync());
    if (OnBeforeRebuild) OnBeforeRebuild();
    const bool rebuilt = RebuildIndex();
    if (!rebuilt && OnStoreError) OnStoreError();
    return rebuilt;
}

// The names must be set before AcquireLock, which uses lockFileName_. indexExisted_ is taken
// before CreateWhenMissing can create the index. Any failure, including a failed check or repair,
// closes everything again, the lock included.
bool TCustomDatabase::OpenFiles(const std::string& dataFile, const std::string& indexFile,
                                const std::string& lockFile) {
    Close();
    fileName_ = dataFile;
    indexFileName_ = indexFile;
    lockFileName_ = lockFile;
    readOnly_ = IsReadOnlyFile(dataFile) || IsReadOnlyFile(indexFile);
    indexExisted_ = FileExists(indexFile);
    const bool opened = AcquireLock() && CreateWhenMissing(dataFile) && CreateWhenMissing(indexFile) &&
                        BeginOperation();
    bool indexSound = false;
    if (opened) {
        dataTime_ = indexTime_ = -1;
        ::unlink(RebuildFileName().c_str());  // left by an interrupted rebuild
        indexSound = VerifyOrRepairIndex();
        EndOperation();
    }
    if (!indexSound) {
        Close();
        return false;
    }
    return true;
}

// IsOpen depends on fileName_, so clearing it is what marks the store closed.
void TCustomDatabase::Close() {
    data_.Close();
    index_.Close();
    lock_.Close();
    keepOpen_ = false;
    busy_ = false;
    fileName_.clear();
    indexFileName_.clear();
    lockFileName_.clear();
}

// Keeping the files open spans operations until it is turned off. The request is ignored while
// closed or busy, and keepOpen_ stays false if the files cannot be opened.
void TCustomDatabase::SetKeepOpen(bool keepOpen) {
    if (!IsOpen() || busy_ || keepOpen == keepOpen_) return;
    if (keepOpen) {
        keepOpen_ = BeginOperation();
    } else {
        keepOpen_ = false;
        EndOperation();
    }
}

// Files already open, as under keep-open, need nothing more. Both files must exist and share one
// read-only state, and both are opened in the mode of the data file. If only one opens, the error
// of the one that failed is kept and both are closed.
bool TCustomDatabase::BeginOperation() {
    if (data_.IsOpen() && index_.IsOpen()) return true;
    if (!FileExists(fileName_) || !FileExists(indexFileName_) ||
        IsReadOnlyFile(fileName_) != IsReadOnlyFile(indexFileName_)) {
        if (OnStoreError) OnStoreError();
        return false;
    }
    const auto mode = IsReadOnlyFile(fileName_) ? TBinaryFile::Mode::ReadOnly : TBinaryFile::Mode::ReadWrite;
    if (data_.Open(fileName_, mode) && index_.Open(indexFileName_, mode)) return true;
    errorText_ = "cannot open the store's files: " + (data_.IsOpen() ? index_ : data_).ErrorText();
    data_.Close();
    index_.Close();
    return false;
}

// The error text is taken before EndOperation closes the files, which would lose it.
bool TCustomDatabase::Finish(bool done) {
    if (!done) {
        errorText_ = data_.HasError() ? data_.ErrorText() : index_.ErrorText();
    }
    EndOperation();
    return done;
}

// Under keep-open the files stay open and the times are not updated.
void TCustomDatabase::EndOperation() {
    if (keepOpen_) return;
    data_.Close();
    index_.Close();
    dataTime_ = FileModificationTime(fileName_);
    indexTime_ = FileModificationTime(indexFileName_);
}

// Slot n lies at byte n * 8 of the index.
bool TCustomDatabase::ReadSlot(std::int64_t slot, std::int64_t& value) const {
    unsigned char bytes[8];
    if (!index_.ReadAllAt(slot * 8, bytes, 8)) return false;
    value = DecodeSlot(bytes);
    return true;
}

bool TCustomDatabase::WriteSlot(std::int64_t slot, std::int64_t value) {
    unsigned char bytes[8];
    EncodeSlot(value, bytes);
    return index_.WriteAllAt(slot * 8, bytes, 8);
}

// The result never drops below 0: a value of 0 with a delta of -1 stays 0.
bool TCustomDatabase::AddToSlot(std::int64_t slot, std::int64_t delta) {
    std::int64_t value = 0;
    return ReadSlot(slot, value) && WriteSlot(slot, std::max<std::int64_t>(0, value + delta));
}

// A record starts at 0 or right after a zero byte.
bool TCustomDatabase::IsRecordStart(std::int64_t position) const {
    if (position == 0) return true;
    char before = 1;
    return data_.ReadAllAt(position - 1, &before, 1) && before == 0;
}

// Reads 2048-byte pieces until a zero byte and returns the bytes before it, so "abc\0" gives 3.
// The limit is checked only between pieces, so a result above limit may be the real length;
// callers treat anything above limit as too long. The end of the file with no terminator gives -1.
std::int64_t TCustomDatabase::ContentLength(std::int64_t position, std::int64_t limit) const {
    char piece[2048];
    for (std::int64_t length = 0;;) {
        if (length > limit) return limit + 1;
        const std::int64_t got = data_.ReadAt(position + length, piece, sizeof piece);
        if (got <= 0) return -1;
        const char* zero = std::find(piece, piece + got, '\0');
        if (zero != piece + got) return length + (zero - piece);
        length += got;
    }
}

// Counts index slots, deleted records included; LiveCount gives the live ones.
bool TCustomDatabase::CountRecords(std::int64_t& count) {
    count = 0;
    if (!IsOpen() || busy_ || !BeginOperation()) return false;
    const std::int64_t size = index_.Size();
    if (size < 0) return Finish(false);
    EndOperation();
    count = std::max<std::int64_t>(0, size / 8 - HeaderSlots);
    return true;
}

std::int64_t TCustomDatabase::RecordCount() {
    std::int64_t count = 0;
    CountRecords(count);
    return count;
}

// Any failure reads as 0.
std::int64_t TCustomDatabase::HeaderSlotValue(std::int64_t slot) {
    std::int64_t value = 0;
    if (!IsOpen() || busy_ || !BeginOperation()) return 0;
    if (!ReadSlot(slot, value)) value = 0;
    EndOperation();
    return value;
}

// Slot 2 holds the number of live records.
std::int64_t TCustomDatabase::LiveCount() { return HeaderSlotValue(2); }

// A number past the last slot is not live.
bool TCustomDatabase::RecordIsLive(std::int64_t recordNumber) {
    if (!IsOpen() || busy_ || recordNumber < 0 || !BeginOperation()) return false;
    std::int64_t entry = 0;
    const bool live = recordNumber < index_.Size() / 8 - HeaderSlots && ReadSlot(HeaderSlots + recordNumber, entry) &&
                      entry > 0;
    EndOperation();
    return live;
}

// Slot 1 holds the bytes made dead, terminators included.
std::int64_t TCustomDatabase::DeadBytes() { return HeaderSlotValue(1); }

// Content holding a zero byte is refused, because zero ends a record. The entry is position + 1,
// so the record at 0 gets 1 rather than 0. An index of 80 bytes puts the new entry in slot 10,
// which is record 2.
bool TCustomDatabase::AppendRecord(const std::string& content, std::int64_t& recordNumber) {
    if (!IsOpen() || busy_ || content.find('\0') != std::string::npos || !BeginOperation()) return false;
    const std::int64_t position = data_.Size();
    const std::int64_t slot = index_.Size() / 8;
    // The data goes first and is on disk before an entry points at it.
    const bool done = position >= 0 && slot >= HeaderSlots &&
                      data_.WriteAllAt(position, content.c_str(), std::int64_t(content.size()) + 1) && data_.Sync() &&
                      WriteSlot(slot, position + 1) && AddToSlot(2, 1) && index_.Sync();
    if (done) recordNumber = slot - HeaderSlots;
    return Finish(done);
}

// The new content is appended and the entry repointed. Replacing a live record adds its old length
// + 1 to the dead bytes. Replacing a deleted one revives it and adds 1 to the live count.
bool TCustomDatabase::ReplaceRecord(std::int64_t recordNumber, const std::string& content) {
    if (!IsOpen() || busy_ || recordNumber < 0 || content.find('\0') != std::string::npos || !BeginOperation())
        return false;
    std::int64_t entry = 0;
    bool done = recordNumber < index_.Size() / 8 - HeaderSlots && ReadSlot(HeaderSlots + recordNumber, entry);
    const std::int64_t oldPosition = EntryPosition(entry);
    const std::int64_t oldLength = done ? ContentLength(oldPosition) : -1;
    const std::int64_t newPosition = data_.Size();
    done = done && oldLength >= 0 && newPosition >= 0 &&
           data_.WriteAllAt(newPosition, content.c_str(), std::int64_t(content.size()) + 1) && data_.Sync() &&
           WriteSlot(HeaderSlots + recordNumber, newPosition + 1) &&
           (entry > 0 ? AddToSlot(1, oldLength + 1) : AddToSlot(2, 1)) && index_.Sync();
    // The old content is made dead last, so an interruption loses nothing; marked dead,
    // it stays dead through an index rebuild.
    if (done) {
        const std::string dead(static_cast<std::size_t>(oldLength), DeadByte);
        done = data_.WriteAllAt(oldPosition, dead.data(), oldLength) && data_.Sync();
    }
    return Finish(done);
}

// Only a live entry that points at a record start can be deleted. Once its entry is negated the
// result is true, even if a later step fails.
bool TCustomDatabase::DeleteRecord(std::int64_t recordNumber) {
    if (!IsOpen() || busy_ || recordNumber < 0 || !BeginOperation()) return false;
    std::int64_t entry = 0;
    bool done = recordNumber < index_.Size() / 8 - HeaderSlots && ReadSlot(HeaderSlots + recordNumber, entry) &&
                entry > 0 && IsRecordStart(entry - 1);
    const std::int64_t position = entry - 1;
    const std::int64_t length = done ? ContentLength(position) : -1;
    if (!done || length < 0) {
        errorText_ = "the record does not exist or is already deleted";
        EndOperation();
        return false;
    }
    // The entry is marked first: a record whose content is dead while its entry is live
    // would read as a game of dead bytes.
    if (!WriteSlot(HeaderSlots + recordNumber, -entry)) return Finish(false);
    // From here the game is gone from the store; a later failure only leaves it less sure
    // to stay gone (a rebuilt index brings back content that is not dead).
    const std::string dead(static_cast<std::size_t>(length), DeadByte);
    // The dead bytes count the terminator too, hence length + 1.
    const bool durable = AddToSlot(1, length + 1) && AddToSlot(2, -1) && index_.Sync() &&
                         data_.WriteAllAt(position, dead.data(), length) && data_.Sync();
    Finish(durable);
    // On success the error text is cleared, so only a deletion that might not last leaves a
    // message.
    if (durable) errorText_.clear();
    else errorText_ = "the game is deleted, but not for sure: " + errorText_;
    return true;
}

// Deleted records are read too, with deleted set, and their content is the dead bytes.
bool TCustomDatabase::ReadRecord(std::int64_t recordNumber, std::string& content, bool& deleted) {
    content.clear();
    if (!IsOpen() || busy_ || recordNumber < 0 || !BeginOperation()) return false;
    std::int64_t entry = 0;
    bool done = recordNumber < index_.Size() / 8 - HeaderSlots && ReadSlot(HeaderSlots + recordNumber, entry) &&
                IsRecordStart(EntryPosition(entry));
    const std::int64_t limit = GameSizeLimit + 1;  // the game and its marker byte
    const std::int64_t length = done ? ContentLength(EntryPosition(entry), limit) : -1;
    // A length of -1 means a read error, and anything above the limit is an oversized game; both
    // fail with content left empty.
    if (length >= 0 && length <= limit) {
        content.resize(static_cast<std::size_t>(length));
        done = data_.ReadAllAt(EntryPosition(entry), content.data(), length);
        deleted = entry < 0;
    } else {
        done = false;
    }
    if (!done) {
        content.clear();
        errorText_ = length > limit ? OversizedGameText : "the record could not be read";
    }
    EndOperation();
    return done;
}
