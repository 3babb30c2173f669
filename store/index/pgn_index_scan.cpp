// The scan that lists the games of the open PGN file.
#include <algorithm>
#include <cstring>
#include <memory>

#include "rules/squares.h"
#include "store/index/pgn_index.h"
#include "store/text/game_start_finder.h"

namespace {

constexpr std::size_t progressAfterEntries = 50;
constexpr std::size_t smallestBlock = 16;

// Clears Busy, fixes LastGameID and says "over" however the scan ends.
class ScanCleanup {
public:
    ScanCleanup(std::atomic<bool>& busy, std::int32_t& lastGameID, const std::vector<TGameEntry>& entries,
                const TPGNTraceEvent& trace)
        : busy_(busy), lastGameID_(lastGameID), entries_(entries), trace_(trace) {
        busy_ = true;
    }
    ScanCleanup(const ScanCleanup&) = delete;
    ScanCleanup& operator=(const ScanCleanup&) = delete;
    ~ScanCleanup() {
        busy_ = false;
        lastGameID_ = static_cast<std::int32_t>(entries_.size()) - 1;
        TCancelMode mode = TCancelMode::cmNoCancel;
        if (trace_) trace_(0, mode);
    }

private:
    std::atomic<bool>& busy_;
    std::int32_t& lastGameID_;
    const std::vector<TGameEntry>& entries_;
    const TPGNTraceEvent& trace_;
};

}  // namespace

TOpenResult TPgnIndex::Scan() {
    {
        // Emptied before the scan counts as running: GamesFound never sees the last file's games.
        const auto gate = HoldScanGate();
        entries_ = {};
        found_ = 0;
    }
    ScanCleanup cleanup(busy_, lastGameID_, entries_, OnPGNTrace);
    scanIncomplete_ = true;
    const std::int64_t fileSize = source_ ? 0 : FileSize();
    file_.seekg(0);

    // The buffer holds [bufferStart, bufferStart + filled) of the file: the block just read,
    // after the part of the game still open at its start when OnGameScanned wants it.
    const std::size_t blockSize = std::max(BlockSize, smallestBlock);
    const std::size_t carryLimit = OnGameScanned ? ScannedGameLimit : 0;
    const auto buffer = std::make_unique<char[]>(blockSize + carryLimit);
    std::int64_t bufferStart = 0;
    std::size_t filled = 0;

    TGameStartFinder finder;
    std::int64_t pendingStart = -1;
    const auto startFound = [&](std::int64_t start) {
        if (pendingStart >= 0) {
            AddEntry(pendingStart, start, fileSize);
            ReportScanned({buffer.get(), filled}, bufferStart);
        }
        pendingStart = start;
    };
    std::int64_t blockStart = 0;
    int lastPercent = 0;
    while (true) {
        // Carry the open game's bytes to the front when they fit.
        const std::int64_t carryFrom = pendingStart >= bufferStart ? pendingStart : blockStart;
        const auto carried = static_cast<std::size_t>(blockStart - carryFrom);
        if (carried > carryLimit) {
            bufferStart = blockStart;
            filled = 0;
        } else {
            std::memmove(buffer.get(), buffer.get() + (carryFrom - bufferStart), carried);
            bufferStart = carryFrom;
            filled = carried;
        }
        const std::int64_t count = ReadScanBlock(buffer.get() + filled, blockSize);
        if (count < 0) return TOpenResult::ReadFailed;
        if (count == 0) break;
        const std::string_view block(buffer.get() + filled, static_cast<std::size_t>(count));
        filled += static_cast<std::size_t>(count);
        finder.Feed(block, blockStart, startFound);
        found_.store(GameTotal(), std::memory_order_release);
        blockStart += count;

        // The first report comes as soon as there are games to show, whatever the size.
        const int percent = std::max(source_ ? source_->percent() : Percent(blockStart, fileSize), 1);
        if (entries_.size() > progressAfterEntries && percent != lastPercent) {
            lastPercent = percent;
            TCancelMode mode = TCancelMode::cmNoCancel;
            if (OnPGNTrace) OnPGNTrace(percent, mode);
            if (mode == TCancelMode::cmCancel) {
                file_.clear();
                return TOpenResult::Opened;
            }
        }
    }
    file_.clear();
    if (pendingStart >= 0) {
        AddEntry(pendingStart, blockStart, fileSize);
        found_.store(GameTotal(), std::memory_order_release);
        ReportScanned({buffer.get(), filled}, bufferStart);
    }
    scanIncomplete_ = false;
    return TOpenResult::Opened;
}

std::int64_t TPgnIndex::ReadScanBlock(char* out, std::size_t size) {
    if (source_) return source_->read(out, size);
    file_.read(out, static_cast<std::streamsize>(size));
    if (file_.bad()) {
        file_.clear();
        return -1;
    }
    return file_.gcount();
}

bool TPgnIndex::FoundEntry(std::int64_t entry, TGameEntry& game) const {
    if (entry < 0 || entry >= found_.load(std::memory_order_acquire)) return false;
    game = entries_[static_cast<std::size_t>(entry)];
    return true;
}

// Hands the last entry to OnGameScanned with its text, when the buffer holds all of it.
void TPgnIndex::ReportScanned(std::string_view buffer, std::int64_t bufferStart) {
    if (!OnGameScanned) return;
    const TGameEntry& game = entries_.back();
    const std::int64_t at = game.StartOffset() - bufferStart;
    const bool held = at >= 0 && game.EndOffset() - bufferStart <= std::int64_t(buffer.size());
    OnGameScanned(GameTotal() - 1, held ? buffer.substr(std::size_t(at), std::size_t(game.Length())) : std::string_view());
}

// Reserves room for the games the whole file will hold, judged from the games per byte
// so far, so that the list is seldom copied while it grows; reserved pages that are never
// filled cost no memory.
void TPgnIndex::AddEntry(std::int64_t start, std::int64_t end, std::int64_t fileSize) {
    if (entries_.size() == entries_.capacity()) {
        constexpr std::int64_t enoughToJudge = 1 << 20;
        constexpr std::int64_t smallestLikelyGame = 64;
        std::size_t expected = 0;
        if (end >= enoughToJudge) {
            const double perByte = static_cast<double>(entries_.size() + 1) / static_cast<double>(end);
            expected = static_cast<std::size_t>(std::min(perByte * 1.25 * static_cast<double>(fileSize),
                                                         static_cast<double>(fileSize / smallestLikelyGame)));
        }
        // The list moves: readers of the games found wait for it.
        const auto gate = HoldScanGate();
        entries_.reserve(std::max({entries_.size() * 2, expected, std::size_t{1024}}));
    }
    entries_.push_back({static_cast<std::int32_t>(entries_.size()), start, end});
}
