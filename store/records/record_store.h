#pragma once
// TCustomDatabase: a store of zero-terminated text records addressed by record number,
// with an index file of 64-bit slots beside the data file and a lock file that marks
// the store as in use. Record numbers never change: replacing appends the new content
// and repoints the entry, deleting keeps the slot with a negative entry.

#include <cstdint>
#include <functional>
#include <string>

#include "store/files/binary_file.h"

class TCustomDatabase {
public:
    static constexpr std::int64_t IndexSignature = 1234567890;
    static constexpr std::int64_t HeaderSlots = 8;
    static constexpr char DeadByte = 7;  // content of a dead record, as the rebuild expects

    // The owner's callbacks: the step width for the open-time check, progress with the
    // chance to abort, a note before the index is rebuilt, and a store error.
    std::function<std::int64_t()> OnCheckStep;
    std::function<void(int percent, bool& abort)> OnProgress;
    std::function<void()> OnBeforeRebuild;
    std::function<void()> OnStoreError;

    int CheckTimeLimit = 30;  // seconds allowed for the open-time check

    TCustomDatabase() = default;
    virtual ~TCustomDatabase();
    TCustomDatabase(const TCustomDatabase&) = delete;
    TCustomDatabase& operator=(const TCustomDatabase&) = delete;

    const std::string& FileName() const { return fileName_; }
    const std::string& IndexFileName() const { return indexFileName_; }
    const std::string& LockFileName() const { return lockFileName_; }
    bool IsOpen() const { return !fileName_.empty(); }
    bool ReadOnly() const { return readOnly_; }
    bool KeepOpen() const { return keepOpen_; }
    bool Busy() const { return busy_; }
    std::int64_t DataTime() const { return dataTime_; }
    std::int64_t IndexTime() const { return indexTime_; }
    // Whether the index file was there before the last open (the rebuild message).
    bool IndexExistedAtOpen() const { return indexExisted_; }

    void Close();
    std::int64_t RecordCount();  // 0 when the store cannot be read
    bool CountRecords(std::int64_t& count);  // false with LastErrorText() when it cannot
    std::int64_t LiveCount();
    std::int64_t DeadBytes();
    void SetKeepOpen(bool keepOpen);
    // Whether record n exists and is not deleted.
    bool RecordIsLive(std::int64_t recordNumber);
    // Why the last operation failed, in the system's words where it gave any.
    const std::string& LastErrorText() const { return errorText_; }

protected:
    // Opens (or creates) the store D with index I and lock T, checks the index and
    // rebuilds it when the check fails.
    bool OpenFiles(const std::string& dataFile, const std::string& indexFile, const std::string& lockFile);
    virtual std::int64_t VersionValue() const { return 0; }

    bool AppendRecord(const std::string& content, std::int64_t& recordNumber);
    bool ReplaceRecord(std::int64_t recordNumber, const std::string& content);
    // True once the record is deleted; LastErrorText() then says so when a later step
    // failed and the deletion might not last.
    bool DeleteRecord(std::int64_t recordNumber);
    bool ReadRecord(std::int64_t recordNumber, std::string& content, bool& deleted);

private:
    enum class TIndexState { Sound, UnindexedTail, Damaged };
    struct TIndexCheck {
        TIndexState state;
        std::int64_t dataEnd = -1;  // UnindexedTail: where the indexed records end
    };

    bool AcquireLock();
    bool BeginOperation();
    void EndOperation();
    bool Finish(bool done);  // ends an operation, noting why it failed
    bool VerifyOrRepairIndex();
    TIndexCheck CheckIndex();
    TIndexCheck CheckEntries();
    bool HasIndexHeader() const;
    TIndexCheck CheckDataEnd(std::int64_t furthest, std::int64_t dataSize);
    bool RebuildIndex();
    bool WriteRebuiltEntries(TBinaryFile& out);
    std::string RebuildFileName() const;
    std::int64_t HeaderSlotValue(std::int64_t slot);
    bool ReadSlot(std::int64_t slot, std::int64_t& value) const;
    bool WriteSlot(std::int64_t slot, std::int64_t value);
    bool AddToSlot(std::int64_t slot, std::int64_t delta);
    bool IsRecordStart(std::int64_t position) const;
    // -1 on error; a length over limit is not looked for to its end: limit + 1.
    std::int64_t ContentLength(std::int64_t position, std::int64_t limit = INT64_MAX - 1) const;
    bool ReportProgress(int percent);  // false when the owner aborts

    std::string fileName_, indexFileName_, lockFileName_;
    bool readOnly_ = false;
    bool keepOpen_ = false;
    bool busy_ = false;
    bool indexExisted_ = false;
    std::int64_t dataTime_ = -1;
    std::int64_t indexTime_ = -1;
    std::string errorText_;
    TBinaryFile data_, index_, lock_;
};
