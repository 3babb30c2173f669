/*
 * Each TempDir makes a randomly numbered folder under the system temporary folder, writes files
 * into it in binary mode, and removes it with all its contents when destroyed, ignoring errors.
 */
#include "test_files.h"

#include <fstream>
#include <random>

TempDir::TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("veltrano-store-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
    const std::string file = Path(name);
    std::ofstream(file, std::ios::binary) << content;
    return file;
}
