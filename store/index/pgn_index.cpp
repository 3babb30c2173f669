// Opening, re-opening and closing the PGN file of the index.
#include "store/index/pgn_index.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "store/files/binary_file.h"
#include "store/index/place_check.h"
#include "store/tags/event_data.h"

namespace fs = std::filesystem;

// The extension is lower-cased byte by byte before the comparison, so "Games.PGN" matches. Only
// the last dot counts, so "a.tar.pgn" matches too.
bool HasPGNExtension(const std::string& fileName) {
    std::string extension = fs::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pgn";
}

bool TPgnIndex::HandlesAsPGN(const std::string& fileName) const {
    return TreatAllAsPGN || HasPGNExtension(fileName);
}

// The checks run in this order. A busy index refuses first, and an empty name closes the file. The
// same file on disk is rescanned only after a cancelled scan. A folder or device is turned away
// before its extension is looked at.
TOpenResult TPgnIndex::OpenFile(const std::string& fileName) {
    if (busy_) return TOpenResult::Busy;
    if (fileName.empty()) {
        CloseFile();
        return TOpenResult::Closed;
    }
    // The stored name is reopened, not the name given, so the file keeps the name it was first
    // opened by.
    if (SameAsCurrent(fileName)) return scanIncomplete_ ? Reopen(currentFileName_) : TOpenResult::Unchanged;
    if (FileExists(fileName) && !IsRegularFile(fileName)) return TOpenResult::NotAFile;
    if (!HandlesAsPGN(fileName)) return TOpenResult::OtherFormat;
    std::error_code error;
    if (fs::exists(fileName, error)) return OpenExisting(fileName);
    return CreateAndOpen(fileName);
}

TOpenResult TPgnIndex::OpenFromSource(const std::string& fileName, const TScanSource& source) {
    if (busy_) return TOpenResult::Busy;
    // The earlier file is closed first. source_ points at the caller's source only during Scan, so
    // any later scan reads the file itself.
    CloseFile();
    currentFileName_ = fileName;
    readOnly_ = true;
    source_ = &source;
    const TOpenResult result = Scan();
    source_ = nullptr;
    if (scanIncomplete_ && result == TOpenResult::Opened && source.keepPartial) source.keepPartial();
    // The source put the file in place when it ended, or kept what it had after a cancel.
    file_.open(fileName, std::ios::in | std::ios::binary);
    if (!file_.is_open()) {
        CloseFile();
        return result == TOpenResult::Opened ? TOpenResult::OpenFailed : result;
    }
    return result;
}

void TPgnIndex::CloseFile() {
    if (file_.is_open()) file_.close();
    file_.clear();
    currentFileName_.clear();
    // Emptying the entries under the gate means a reader that is copying an entry never sees the
    // vector freed in the middle of the copy.
    const auto gate = HoldScanGate();
    entries_ = {};
    found_ = 0;
    readOnly_ = false;
    scanIncomplete_ = false;
    lastGameID_ = -1;
}

// File names are case-sensitive here, so "the same file" means the same file on disk,
// whatever name leads to it.
bool TPgnIndex::SameAsCurrent(const std::string& fileName) const {
    if (currentFileName_.empty()) return false;
    if (fileName == currentFileName_) return true;
    std::error_code error;
    // The error_code overload returns false instead of throwing, for instance when fileName does
    // not exist.
    return fs::equivalent(fileName, currentFileName_, error);
}

TOpenResult TPgnIndex::OpenExisting(const std::string& fileName) {
    if (!IsPGNFile(fileName)) return TOpenResult::NotPGN;
    return Reopen(fileName);
}

TOpenResult TPgnIndex::CreateAndOpen(const std::string& fileName) {
    bool createNewPGNFile = true;
    if (BeforeCreatePGNFile) BeforeCreatePGNFile(fileName, createNewPGNFile);
    if (!createNewPGNFile) return TOpenResult::NotCreated;
    // Appending never truncates a file that appeared in the meantime.
    if (!std::ofstream(fileName, std::ios::binary | std::ios::app)) return TOpenResult::OpenFailed;
    return Reopen(fileName);
}

// fileName is taken by value, so passing currentFileName_ survives the CloseFile inside
// OpenStream, which clears that member.
TOpenResult TPgnIndex::Reopen(std::string fileName) {
    return OpenStream(std::move(fileName)) ? Scan() : TOpenResult::OpenFailed;
}

// The old file is let go only once the new one is open.
bool TPgnIndex::OpenStream(std::string fileName) {
    bool readOnly = ReadingOnly;
    std::fstream file;
    // Read-write is tried first, unless ReadingOnly is set. If it fails, read-only is the
    // fallback, and if that fails too, the old file stays open.
    if (!readOnly) file.open(fileName, std::ios::in | std::ios::out | std::ios::binary);
    if (!file.is_open()) {
        readOnly = true;
        file.open(fileName, std::ios::in | std::ios::binary);
        if (!file.is_open()) return false;
    }
    CloseFile();
    file_ = std::move(file);
    readOnly_ = readOnly;
    currentFileName_ = std::move(fileName);
    return true;
}

bool TPgnIndex::OpenAtPlaces(const std::string& fileName, std::vector<TGameEntry> entries) {
    if (busy_ || !HandlesAsPGN(fileName) || !OpenStream(fileName)) return false;
    // OpenStream has already closed the old file, so a refusal here leaves no file open at all.
    if (!PlacesInOrder(entries, FileSize())) {
        CloseFile();
        return false;
    }
    // GameIDs are renumbered whatever the entries held. Three entries get IDs 0, 1 and 2, and
    // LastGameID becomes 2.
    for (std::size_t entry = 0; entry < entries.size(); ++entry) entries[entry].GameID = std::int32_t(entry);
    const auto gate = HoldScanGate();
    entries_ = std::move(entries);
    found_ = GameTotal();
    lastGameID_ = std::int32_t(entries_.size()) - 1;
    scanIncomplete_ = false;
    return true;
}

std::int64_t TPgnIndex::FileSize() {
    if (!file_.is_open()) return 0;
    file_.clear();
    // A failed seek returns -1, which is reported as size 0.
    const std::fstream::pos_type end = file_.rdbuf()->pubseekoff(0, std::ios::end, std::ios::in);
    return end == std::fstream::pos_type(-1) ? 0 : static_cast<std::int64_t>(end);
}
