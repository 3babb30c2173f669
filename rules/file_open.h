#pragma once
// Opening a file for one read operation.

#include <fstream>
#include <string>

// Opens fileName read-only in binary mode (a read-only file opens too). Throws
// std::system_error when the file cannot be opened.
std::ifstream OpenForReading(const std::string& fileName);
