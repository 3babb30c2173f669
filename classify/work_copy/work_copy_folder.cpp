#include "classify/work_copy/work_copy_folder.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Prefix = "veltrano-copy-";

// The pid in a folder name "veltrano-copy-PID-XXXXXX"; 0 when the name is not of that form.
pid_t OwnerOf(std::string_view name) {
    if (!name.starts_with(Prefix)) return 0;
    name.remove_prefix(Prefix.size());
    pid_t pid = 0;
    const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), pid);
    const std::string_view rest(end, std::size_t(name.data() + name.size() - end));
    if (failure != std::errc() || pid <= 0 || rest.size() != 7 || rest.front() != '-') return 0;
    return pid;
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A folder of this user, not a link to one.
bool IsOwnFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

bool TWorkCopyFolder::Make(const std::string& temp, std::string& error) {
    Remove();
    std::string pattern = (fs::path(temp) / (std::string(Prefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder in " + temp + ": " + SystemErrorText(errno);
        return false;
    }
    path_ = pattern;
    // Until the lock is taken, the live pid in the name keeps the folder from other runs.
    if (lock_.Open(path_, TBinaryFile::Mode::ReadOnly) && lock_.TryLockExclusive()) return true;
    error = "cannot lock the folder " + path_ + ": " + lock_.ErrorText();
    Remove();
    return false;
}

void TWorkCopyFolder::Remove() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    lock_.Close();
    path_.clear();
}

void RemoveStaleWorkCopies() {
    std::vector<std::string> stale;
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (error) return;
    for (fs::directory_iterator entry(temp, error), end; !error && entry != end; entry.increment(error)) {
        const pid_t owner = OwnerOf(entry->path().filename().string());
        if (owner != 0 && !ProcessRuns(owner) && IsOwnFolder(entry->path().string())) stale.push_back(entry->path().string());
    }
    for (const std::string& path : stale) {
        TBinaryFile lock;
        if (!lock.Open(path, TBinaryFile::Mode::ReadOnly) || !lock.TryLockExclusive()) continue;
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}
