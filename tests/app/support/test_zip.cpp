#include "tests/app/support/test_zip.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <sys/stat.h>

void WriteZip(const QString& fileName, const std::vector<TTestZipEntry>& entries) {
    zipFile zip = zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const TTestZipEntry& entry : entries) {
        zip_fileinfo info{};
        if (entry.link) info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(zip, entry.content, static_cast<unsigned>(std::strlen(entry.content)));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

QByteArray ZipBytes(const std::vector<TTestZipEntry>& entries) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("archive.zip"));
    WriteZip(name, entries);
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
