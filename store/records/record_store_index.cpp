// The open-time check of a record store's index and its rebuild from the data file.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "rules/squares.h"
#include "store/records/record_store.h"

namespace {

void AppendSlotBytes(std::vector<unsigned char>& out, std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

std::int64_t DecodeSlotBytes(const unsigned char* bytes) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
    return static_cast<std::int64_t>(bits);
}

constexpr std::int64_t SlotsPerRead = 8192;

}  // namespace

bool TCustomDatabase::ReportProgress(int percent) {
    bool abort = false;
    if (OnProgress) OnProgress(percent, abort);
    return !abort;
}

// Every entry is read (in large reads: the index is small beside the data); about 200 of
// them, spread over the index, are checked to point at a record start. The live count
// must agree, and the data file must end with the furthest record an entry points at.
TCustomDatabase::TIndexCheck TCustomDatabase::CheckIndex() {
    busy_ = true;
    const TIndexCheck result = CheckEntries();
    busy_ = false;
    return result;
}

TCustomDatabase::TIndexCheck TCustomDatabase::CheckEntries() {
    const std::int64_t slots = index_.Size() / 8;
    const std::int64_t dataSize = data_.Size();
    if (slots < HeaderSlots || dataSize < 0 || !HasIndexHeader()) return {TIndexState::Damaged};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(CheckTimeLimit);
    std::int64_t step = OnCheckStep ? OnCheckStep() : 0;
    std::int64_t live = 0, furthest = -1, nextChecked = HeaderSlots;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(SlotsPerRead) * 8);
    for (std::int64_t first = HeaderSlots; first < slots; first += SlotsPerRead) {
        const std::int64_t count = std::min(SlotsPerRead, slots - first);
        if (!index_.ReadAllAt(first * 8, bytes.data(), count * 8) || std::chrono::steady_clock::now() > deadline)
            return {TIndexState::Damaged};
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int64_t entry = DecodeSlotBytes(&bytes[static_cast<std::size_t>(i) * 8]);
            if (entry == INT64_MIN) return {TIndexState::Damaged};
            const std::int64_t position = entry == 0 ? 0 : std::llabs(entry) - 1;
            if (position > dataSize) return {TIndexState::Damaged};
            if (first + i == nextChecked) {
                if (!IsRecordStart(position)) return {TIndexState::Damaged};
                if (OnCheckStep) step = OnCheckStep();
                nextChecked += step > 1 ? step + 1 : 1;
            }
            if (entry > 0) ++live;
            furthest = std::max(furthest, position);
        }
    }
    std::int64_t storedLive = 0;
    if (!ReadSlot(2, storedLive) || storedLive != live) return {TIndexState::Damaged};
    return CheckDataEnd(furthest, dataSize);
}

// The header carries the signature or the version (either may be damaged alone); an
// index with neither is garbage.
bool TCustomDatabase::HasIndexHeader() const {
    std::int64_t signature = 0, version = 0;
    return (ReadSlot(0, signature) && signature == IndexSignature) ||
           (ReadSlot(4, version) && version == VersionValue());
}

// Records are written to the data file before an entry points at them, so bytes behind
// the furthest record are an append or replace that was cut short: one record at most.
// More than that means entries are missing, and the index is rebuilt.
TCustomDatabase::TIndexCheck TCustomDatabase::CheckDataEnd(std::int64_t furthest, std::int64_t dataSize) {
    if (furthest < 0) return {dataSize == 0 ? TIndexState::Sound : TIndexState::Damaged};
    const std::int64_t length = ContentLength(furthest);
    if (length < 0) return {TIndexState::Damaged};
    const std::int64_t end = furthest + length + 1;
    if (end == dataSize) return {TIndexState::Sound};
    const std::int64_t tailLength = ContentLength(end);
    const bool oneRecordAtMost = tailLength < 0 || end + tailLength + 1 == dataSize;
    return {oneRecordAtMost ? TIndexState::UnindexedTail : TIndexState::Damaged, end};
}

std::string TCustomDatabase::RebuildFileName() const { return indexFileName_ + ".rebuild"; }

// The new index is written under another name and renamed into place once complete, so
// that an interrupted rebuild leaves the old index, never an empty one.
bool TCustomDatabase::RebuildIndex() {
    busy_ = true;
    const std::string fresh = RebuildFileName();
    ::unlink(fresh.c_str());
    TBinaryFile out;
    bool sound = out.Open(fresh, TBinaryFile::Mode::CreateNew) && WriteRebuiltEntries(out) && out.Sync();
    out.Close();
    const auto mode = index_.IsOpen() && IsReadOnlyFile(indexFileName_) ? TBinaryFile::Mode::ReadOnly
                                                                          : TBinaryFile::Mode::ReadWrite;
    sound = sound && std::rename(fresh.c_str(), indexFileName_.c_str()) == 0 && SyncFolderOf(indexFileName_);
    if (!sound) ::unlink(fresh.c_str());
    // The descriptor still names the old index: the renamed one takes its place.
    index_.Close();
    sound = index_.Open(indexFileName_, mode) && sound;
    busy_ = false;
    return sound;
}

bool TCustomDatabase::WriteRebuiltEntries(TBinaryFile& out) {
    const std::int64_t oldEntries = std::max<std::int64_t>(1, index_.Size() / 8 - HeaderSlots);
    std::vector<unsigned char> entries;
    for (const std::int64_t value : {IndexSignature, std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, VersionValue(),
                                     std::int64_t{0}, std::int64_t{0}, std::int64_t{0}})
        AppendSlotBytes(entries, value);
    std::int64_t written = 0;
    auto flushEntries = [&] {
        const bool done = out.WriteAllAt(written, entries.data(), std::int64_t(entries.size()));
        written += std::int64_t(entries.size());
        entries.clear();
        return done;
    };
    std::int64_t live = 0, recordStart = 0, position = 0;
    bool allDead = true;  // empty so far, or only dead bytes
    int lastPercent = -1;
    bool sound = true;
    std::vector<char> block(1 << 16);
    while (sound) {
        const std::int64_t got = data_.ReadAt(position, block.data(), std::int64_t(block.size()));
        if (got <= 0) {
            sound = got == 0;
            break;
        }
        for (std::int64_t i = 0; i < got && sound; ++i) {
            const char byte = block[static_cast<std::size_t>(i)];
            if (byte != 0) {
                allDead = allDead && byte == DeadByte;
                continue;
            }
            AppendSlotBytes(entries, allDead ? -(recordStart + 1) : recordStart + 1);
            if (!allDead) ++live;
            recordStart = position + i + 1;
            allDead = true;
            const int percent = Percent(live, oldEntries);
            if (percent != lastPercent) sound = ReportProgress(lastPercent = percent);
        }
        position += got;
        if (entries.size() >= (1u << 16)) sound = sound && flushEntries();
    }
    if (sound && recordStart < position) {
        // The last record lacks its terminator: the rebuild supplies it.
        const char zero = 0;
        sound = data_.WriteAllAt(position, &zero, 1) && data_.Sync();
        AppendSlotBytes(entries, allDead ? -(recordStart + 1) : recordStart + 1);
        if (!allDead) ++live;
    }
    unsigned char liveBytes[8];
    for (int i = 0; i < 8; ++i) liveBytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(live) >> (8 * i));
    return sound && flushEntries() && out.WriteAllAt(2 * 8, liveBytes, 8);
}
