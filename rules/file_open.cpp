/*
 * Opens a file read-only in binary mode, throwing std::system_error carrying errno, or ENOENT when
 * errno is zero.
 */
#include "rules/file_open.h"

#include <cerrno>
#include <system_error>

std::ifstream OpenForReading(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        const int error = errno != 0 ? errno : ENOENT;
        throw std::system_error(error, std::generic_category(), "cannot open " + fileName);
    }
    return file;
}
