#pragma once
// Writes a zip archive for the tests: named entries with their content, a link entry
// when asked.

#include <QByteArray>
#include <QString>
#include <vector>

struct TZipEntry {
    const char* name;
    const char* content;
    bool link = false;
};

void WriteZip(const QString& fileName, const std::vector<TZipEntry>& entries);
// The archive's bytes.
QByteArray ZipBytes(const std::vector<TZipEntry>& entries);
