#pragma once
// Temporary files for store tests, removed when the test ends.

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes content to a file of that name in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
