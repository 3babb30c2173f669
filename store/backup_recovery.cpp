#include "store/backup_recovery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <vector>

#include "store/binary_file.h"
#include "store/game_start_finder.h"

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

bool CopyInto(const std::string& backupName, TBinaryFile& target, std::int64_t at) {
    TBinaryFile backup;
    if (!backup.Open(backupName, TBinaryFile::Mode::ReadOnly)) return false;
    std::vector<char> block(1 << 20);
    for (std::int64_t done = 0;;) {
        const std::int64_t got = backup.ReadAt(done, block.data(), std::int64_t(block.size()));
        if (got < 0) return false;
        if (got == 0) return target.Truncate(at + done) && target.Sync();
        if (!target.WriteAllAt(at + done, block.data(), got)) return false;
        done += got;
    }
}

}  // namespace

std::vector<TLeftOverBackup> FindLeftOverBackups(const std::string& fileName) {
    const fs::path path(fileName);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::regex pattern(R"(backup\d\d\.\d\d\.[a-z]_game(\d+)-(\d+)_(.*))");
    std::vector<std::pair<fs::file_time_type, TLeftOverBackup>> found;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, pattern) || match[3].str() != path.filename().string()) continue;
        found.push_back({item.last_write_time(error),
                         {item.path().string(), std::stoll(match[1].str()), std::stoll(match[2].str())}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TLeftOverBackup> backups;
    for (auto& [time, backup] : found) backups.push_back(std::move(backup));
    return backups;
}

bool RestoreFromBackup(const std::string& fileName, const TLeftOverBackup& backup, std::string& error) {
    TBinaryFile file;
    if (!file.Open(fileName, TBinaryFile::Mode::ReadWrite)) {
        error = "cannot open " + fileName + " for writing";
        return false;
    }
    const std::int64_t start = GameStart(file, backup.gameNumber);
    if (start < 0 || !CopyInto(backup.fileName, file, start)) {
        error = "cannot put " + backup.fileName + " back into " + fileName;
        return false;
    }
    std::remove(backup.fileName.c_str());
    return true;
}
