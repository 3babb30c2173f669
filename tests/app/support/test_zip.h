#pragma once
// Writes a zip archive for the tests: named entries with their content, a link entry
// when asked.

#include <QByteArray>
#include <QString>
#include <vector>

// Not TZipEntry: the store has one, and two types of one name in the same test program
// break the one-definition rule (their vectors' code is shared by the linker).
struct TTestZipEntry {
    const char* name;
    const char* content;
    bool link = false;
};

void WriteZip(const QString& fileName, const std::vector<TTestZipEntry>& entries);
// The archive's bytes.
QByteArray ZipBytes(const std::vector<TTestZipEntry>& entries);
