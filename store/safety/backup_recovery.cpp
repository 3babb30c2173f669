#include "store/safety/backup_recovery.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

#include "store/files/binary_file.h"
#include "store/files/range_copy.h"
#include "store/files/write_lock.h"
#include "store/safety/leftover_record.h"
#include "store/text/game_start_finder.h"

namespace fs = std::filesystem;

namespace {

// The offset of game number `number` (from 1), or the file size when the file has fewer.
std::int64_t GameStart(const TBinaryFile& file, std::int64_t number) {
    TGameStartFinder finder;
    std::vector<char> block(1 << 20);
    std::int64_t found = 0, start = -1, at = 0;
    while (start < 0) {
        const std::int64_t got = file.ReadAt(at, block.data(), std::int64_t(block.size()));
        if (got < 0) return -1;
        if (got == 0) return at;
        finder.Feed(std::string_view(block.data(), static_cast<std::size_t>(got)), at, [&](std::int64_t offset) {
            if (++found == number && start < 0) start = offset;
        });
        at += got;
    }
    return start;
}

// Copies the backup's first `length` bytes (the tail, without its record) to at.
bool CopyInto(const std::string& backupName, std::int64_t length, TBinaryFile& target, std::int64_t at) {
    TBinaryFile backup;
    return backup.Open(backupName, TBinaryFile::Mode::ReadOnly) &&
           CopyRange(backup, 0, target, at, length) == TRangeCopyEnd::Copied && target.Truncate(at + length) &&
           target.Sync();
}

std::string Refusal(const std::string& fileName, const TLeftOverBackup& backup, const std::string& found) {
    return backup.fileName + " was not made beside " + fileName + " as it is now (" + found +
           "); neither file was changed";
}

// Puts the backup's tail back, or cuts an append back, when the file is the one the
// leftover was made beside.
bool PutBack(TBinaryFile& file, const std::string& fileName, const TLeftOverBackup& backup,
             const TLeftOverRecord& record, std::string& error) {
    if (backup.cutAt >= 0) {
        const std::int64_t size = file.Size();
        if (size >= 0 && size <= backup.cutAt) return true;
        const std::string mismatch = IdentityMismatch(file, backup.cutAt, record);
        if (!mismatch.empty()) {
            error = Refusal(fileName, backup, mismatch);
            return false;
        }
        return size >= 0 && file.Truncate(backup.cutAt) && file.Sync();
    }
    const std::int64_t start = GameStart(file, backup.gameNumber);
    if (backup.gameNumber <= 0 || start < 0) return false;
    const std::string mismatch = IdentityMismatch(file, start, record);
    if (!mismatch.empty()) {
        error = Refusal(fileName, backup, mismatch);
        return false;
    }
    return CopyInto(backup.fileName, record.contentSize, file, start);
}

}  // namespace

namespace {

// Each leftover of fileName in its folder, with its kind read from the name: a backup
// (game and count), a marker (size) or a half-written backup.
template <typename Visit>
void ForEachLeftOver(const std::string& fileName, Visit visit) {
    const fs::path path(fileName);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    static const std::regex pattern(R"(backup\d\d\.\d\d\.[a-z]_(?:game(\d+)-(\d+)|size(\d+))_(.*))");
    const std::string own = path.filename().string();
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        std::smatch match;
        // The name first: most entries of a folder are no backup, and a regex costs.
        if (name.rfind("backup", 0) != 0 || !std::regex_match(name, match, pattern)) continue;
        const std::string rest = match[4].str();
        // A finished leftover of ours is a regular file made without following a link: a
        // pipe or a link under its name would block recovery or pour another file into
        // this one. A partial one goes whatever it is (removing a link leaves its target).
        std::error_code typeError;
        if (rest == own && fs::is_regular_file(item.symlink_status(typeError))) visit(item, match, false);
        else if (rest == own + ".part" && match[1].matched) visit(item, match, true);
    }
}

std::int64_t NumberOf(const std::ssub_match& digits) {
    try {
        return digits.matched ? std::stoll(digits.str()) : 0;
    } catch (const std::out_of_range&) {
        return -1;
    }
}

}  // namespace

std::vector<TLeftOverBackup> FindLeftOverBackups(const std::string& fileName) {
    std::vector<std::pair<fs::file_time_type, TLeftOverBackup>> found;
    ForEachLeftOver(fileName, [&](const fs::directory_entry& item, const std::smatch& match, bool partial) {
        if (partial) return;
        std::error_code error;
        TLeftOverBackup backup{item.path().string(), NumberOf(match[1]), NumberOf(match[2])};
        if (match[3].matched) backup.cutAt = NumberOf(match[3]);
        found.push_back({item.last_write_time(error), std::move(backup)});
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TLeftOverBackup> backups;
    for (auto& [time, backup] : found) backups.push_back(std::move(backup));
    return backups;
}

void RemovePartialBackups(const std::string& fileName) {
    ForEachLeftOver(fileName, [](const fs::directory_entry& item, const std::smatch&, bool partial) {
        if (partial) ::unlink(item.path().c_str());
    });
}

namespace {

// Restores the file from the backup, or only removes a backup whose change was completed.
bool RestoreOrRemove(const std::string& fileName, const TLeftOverBackup& backup, bool& completed, std::string& error) {
    error.clear();
    TLeftOverRecord record;
    if (!ReadLeftOverRecord(backup.fileName, record, error)) return false;
    completed = record.completed;
    if (!completed) {
        TBinaryFile file;
        if (!file.Open(fileName, TBinaryFile::Mode::ReadWrite)) {
            error = "cannot open " + fileName + " for writing: " + file.ErrorText();
            return false;
        }
        if (!PutBack(file, fileName, backup, record, error)) {
            if (error.empty()) error = "cannot put " + backup.fileName + " back into " + fileName + ": " + file.ErrorText();
            return false;
        }
    }
    TStoreMessage kept;
    if (RemoveLeftOverOfDoneChange(backup.fileName, kept)) return true;
    error = (completed ? "" : "the games were put back, but ") + LeftOverNotice(kept);
    return false;
}

}  // namespace

bool RestoreFromBackup(const std::string& fileName, const TLeftOverBackup& backup, std::string& error) {
    bool completed = false;
    return RestoreOrRemove(fileName, backup, completed, error);
}

bool RecoverFile(const std::string& fileName, std::vector<TLeftOverBackup>& restored, std::string& error) {
    TWriteLock lock;
    if (!lock.Acquire(fileName, error)) return false;
    RemovePartialBackups(fileName);
    for (auto backup : FindLeftOverBackups(fileName)) {
        if (!RestoreOrRemove(fileName, backup, backup.completed, error)) return false;
        restored.push_back(backup);
    }
    return true;
}
