#include "store/backup_copy.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "rules/squares.h"

namespace {

constexpr std::int64_t CopyBlock = 16384;

std::string PartialName(const std::string& backupName) { return backupName + ".part"; }

bool CopyTail(const TBinaryFile& source, std::int64_t offset, TBinaryFile& target, const TCopyProgress& progress) {
    const std::int64_t size = source.Size();
    if (size < 0) return false;
    std::vector<char> block(CopyBlock);
    int lastPercent = -1;
    std::int64_t blocks = 0;
    for (std::int64_t at = offset; at < size;) {
        const std::int64_t got = source.ReadAt(at, block.data(), std::min(CopyBlock, size - at));
        if (got <= 0 || !target.WriteAllAt(at - offset, block.data(), got)) return false;
        at += got;
        const int percent = Percent(++blocks, (size - offset) / CopyBlock);
        if (percent != lastPercent && progress && !progress(lastPercent = percent)) return false;
    }
    return true;
}

}  // namespace

std::string BackupFileNameWith(const std::string& fileName, int day, int month, char letter,
                               std::int64_t gameNumber, std::int64_t gameCount) {
    const std::filesystem::path path(fileName);
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.", day, month);
    const std::string name = "backup" + std::string(date) + letter + "_game" + std::to_string(gameNumber) + "-" +
                             std::to_string(gameCount) + "_" + path.filename().string();
    return (path.parent_path() / name).string();
}

std::string ChooseBackupFileName(const std::string& fileName, std::int64_t gameNumber, std::int64_t gameCount) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (char letter = 'a'; letter < 'z'; ++letter) {
        const std::string name =
            BackupFileNameWith(fileName, local.tm_mday, local.tm_mon + 1, letter, gameNumber, gameCount);
        if (!FileExists(name)) return name;
    }
    return BackupFileNameWith(fileName, local.tm_mday, local.tm_mon + 1, 'z', gameNumber, gameCount);
}

bool MakeBackupCopy(const TBinaryFile& source, std::int64_t offset, const std::string& backupName,
                    const TCopyProgress& progress) {
    const std::string partial = PartialName(backupName);
    TBinaryFile target;
    bool made = target.Open(partial, TBinaryFile::Mode::CreateTruncate) &&
                CopyTail(source, offset, target, progress) && target.Sync();
    target.Close();
    made = made && std::rename(partial.c_str(), backupName.c_str()) == 0 && SyncFolderOf(backupName);
    if (!made) {
        std::remove(partial.c_str());
        std::remove(backupName.c_str());
    }
    return made;
}
