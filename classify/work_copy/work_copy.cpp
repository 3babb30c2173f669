#include "classify/work_copy/work_copy.h"

#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>

#include "store/index/pgn_index.h"

namespace fs = std::filesystem;

namespace {

// A record store (any name not ending in .pgn) reads its games through the index file
// beside it ("games.ccf" and "games.ccfidx"); without it the copy would be rebuilt.
fs::path StoreIndexOf(const std::string& source) {
    if (HasPGNExtension(source)) return {};
    return fs::path(source).replace_extension(fs::path(source).extension().string() + "idx");
}

std::int64_t SizeOrZero(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = file.empty() ? 0 : fs::file_size(file, error);
    return error ? 0 : std::int64_t(size);
}

// "65536 bytes", "1.4 MB", "954.3 MB".
std::string Amount(std::int64_t bytes) {
    constexpr std::int64_t Tenth = 100 * 1000;  // of a megabyte
    if (bytes < 10 * Tenth) return std::to_string(bytes) + " bytes";
    const std::int64_t tenths = (bytes + Tenth - 1) / Tenth;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

}  // namespace

std::int64_t FreeSpaceIn(const std::string& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return -1;
    return std::int64_t(info.f_bavail) * std::int64_t(info.f_frsize);
}

TWorkCopy::~TWorkCopy() { Remove(); }

bool TWorkCopy::Make(const std::string& source, std::string& error) {
    Remove();
    std::error_code failure;
    const fs::path temp = fs::temp_directory_path(failure);
    if (failure) {
        error = "no temporary folder: " + failure.message();
        return false;
    }
    if (!HasRoom(source, temp.string(), error) || !folder_.Make(temp.string(), error)) return false;
    fileName_ = (fs::path(folder_.Path()) / fs::path(source).filename()).string();
    if (!fs::copy_file(source, fileName_, failure)) {
        error = "cannot copy " + source + " into " + temp.string() + ": " + failure.message();
        Remove();
        return false;
    }
    CopyStoreIndex(source);
    return true;
}

// Said before copying: a copy cut short by a full disk tells only "Input/output error".
bool TWorkCopy::HasRoom(const std::string& source, const std::string& temp, std::string& error) const {
    const std::int64_t needed = SizeOrZero(source) + SizeOrZero(StoreIndexOf(source));
    const std::int64_t free = FreeSpace ? FreeSpace(temp) : -1;
    if (free < 0 || needed <= free) return true;
    error = "not enough free space in " + temp + " for a copy of " + source + " (" + Amount(needed) + " needed, " +
            Amount(free) + " free); set TMPDIR to a folder with room";
    return false;
}

void TWorkCopy::CopyStoreIndex(const std::string& source) {
    const fs::path index = StoreIndexOf(source);
    std::error_code ignored;
    if (!index.empty() && fs::exists(index, ignored))
        fs::copy_file(index, fs::path(folder_.Path()) / index.filename(), ignored);
}

void TWorkCopy::Remove() {
    folder_.Remove();
    fileName_.clear();
}

bool IsSameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    if (fs::equivalent(first, second, error)) return true;
    const auto normal = [](const std::string& name) {
        std::error_code ignored;
        return fs::weakly_canonical(fs::absolute(name, ignored), ignored).lexically_normal();
    };
    return normal(first) == normal(second);
}

bool IsUnwritableFile(const std::string& fileName) {
    struct stat info {};
    struct statvfs volume {};
    if (::stat(fileName.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (::statvfs(fileName.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0);
}
