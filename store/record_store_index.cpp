// The open-time check of a record store's index and its rebuild from the data file.
#include "store/record_store.h"

#include <chrono>
#include <vector>

#include "rules/squares.h"

namespace {

// Little-endian, the same layout EncodeSlot writes: 1 becomes 01 followed by seven zero bytes.
void AppendSlotBytes(std::vector<unsigned char>& out, std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

}  // namespace

// The owner's callback may set abort. True means go on, and with no callback it always goes on.
bool TCustomDatabase::ReportProgress(int percent) {
    bool abort = false;
    if (OnProgress) OnProgress(percent, abort);
    return !abort;
}

// An entry n > 0 is a live record at n - 1, and n < 0 a deleted one at -n - 1; INT64_MIN cannot be
// negated and fails the check. Each position must lie within the data and follow a zero byte, and
// the check fails once the time limit passes. The live count is compared with slot 2 only when no
// step was asked for at the start, since skipped slots leave the count partial.
bool TCustomDatabase::CheckIndex() {
    busy_ = true;
    const std::int64_t slots = index_.Size() / 8;
    const std::int64_t dataSize = data_.Size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(CheckTimeLimit);
    std::int64_t step = OnCheckStep ? OnCheckStep() : 0;
    const bool verifyLiveCount = step == 0;
    bool sound = slots >= HeaderSlots && dataSize >= 0;
    std::int64_t live = 0;
    for (std::int64_t slot = HeaderSlots; sound && slot < slots; ++slot) {
        std::int64_t entry = 0;
        sound = ReadSlot(slot, entry) && entry != INT64_MIN;
        const std::int64_t position = entry == 0 ? 0 : (entry > 0 ? entry : -entry) - 1;
        sound = sound && position <= dataSize && IsRecordStart(position) &&
                std::chrono::steady_clock::now() <= deadline;
        if (entry > 0) ++live;
        if (OnCheckStep) step = OnCheckStep();
        // The next slot examined is slot + step + 1: with a step of 10, slot 8 is followed by slot
        // 19.
        if (step > 1) slot += step;
    }
    // A data file of more than one byte must end with a record terminator.
    if (sound && dataSize > 1) {
        char last = 1;
        sound = data_.ReadAllAt(dataSize - 1, &last, 1) && last == 0;
    }
    std::int64_t storedLive = 0;
    if (sound && verifyLiveCount) sound = ReadSlot(2, storedLive) && storedLive == live;
    busy_ = false;
    return sound;
}

// Rebuilds the index from the data file alone. Every zero byte ends a record, and the record is
// live unless all its bytes are DeadByte, so an empty record is indexed as deleted.
bool TCustomDatabase::RebuildIndex() {
    busy_ = true;
    // The old entry count is only the denominator for progress; it is at least 1 so Percent never
    // divides by zero.
    const std::int64_t oldEntries = std::max<std::int64_t>(1, index_.Size() / 8 - HeaderSlots);
    bool sound = index_.Truncate(0) && WriteHeaderSlots();
    std::vector<unsigned char> entries;
    std::int64_t live = 0, recordStart = 0, position = 0;
    bool allDead = true;  // empty so far, or only dead bytes
    int lastPercent = -1;
    std::vector<char> block(1 << 16);
    std::int64_t nextSlot = HeaderSlots;
    // Writes the buffered entries at the next free slot and moves nextSlot past them.
    auto flushEntries = [&] {
        const bool written = index_.WriteAllAt(nextSlot * 8, entries.data(), std::int64_t(entries.size()));
        nextSlot += std::int64_t(entries.size()) / 8;
        entries.clear();
        return written;
    };
    while (sound) {
        const std::int64_t got = data_.ReadAt(position, block.data(), std::int64_t(block.size()));
        // 0 is the end of the file and makes the scan sound; a negative result is a read error.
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
            // A live record starting at 0 gets entry 1, and a dead one gets -1.
            AppendSlotBytes(entries, allDead ? -(recordStart + 1) : recordStart + 1);
            if (!allDead) ++live;
            recordStart = position + i + 1;
            allDead = true;
            const int percent = Percent(live, oldEntries);
            // Progress is reported only when the percentage changes, and an abort from the owner
            // ends the rebuild as a failure.
            if (percent != lastPercent) sound = ReportProgress(lastPercent = percent);
        }
        position += got;
        // The buffer is flushed at 65536 bytes, which is 8192 entries.
        if (entries.size() >= (1u << 16)) sound = sound && flushEntries();
    }
    if (sound && recordStart < position) {
        // The last record lacks its terminator: the rebuild supplies it.
        const char zero = 0;
        sound = data_.WriteAllAt(position, &zero, 1);
        AppendSlotBytes(entries, allDead ? -(recordStart + 1) : recordStart + 1);
        if (!allDead) ++live;
    }
    // The index is cut to exactly the slots written, and slot 2 gets the live count found.
    sound = sound && flushEntries() && index_.Truncate(nextSlot * 8) && WriteSlot(2, live);
    busy_ = false;
    return sound;
}
