// Extracting downloaded zip archives: every file lands inside the folder, whatever the
// entry names say; existing files are replaced only when allowed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/zip_extract.h"
#include "tests/app/test_zip.h"

namespace {

QByteArray Read(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(ZipExtract, EntriesNeverLeaveTheFolder) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("target");
    const QString target = root.filePath("target");
    const QString zipFile = root.filePath("target/games.zip");
    WriteZip(zipFile, {{"games.pgn", "[Event \"x\"]"},
                       {"sub/more.pgn", "[Event \"y\"]"},
                       {"../escaped.pgn", "evil"},
                       {"/tmp/absolute.pgn", "evil"},
                       {"sub/../../up.pgn", "evil"},
                       {"C:/windows.pgn", "evil"},
                       {"link.pgn", "/etc/passwd", true}});
    const TZipResult result = ExtractZip(zipFile, target, nullptr);
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(Read(target + "/games.pgn"), "[Event \"x\"]");
    EXPECT_EQ(Read(target + "/sub/more.pgn"), "[Event \"y\"]");
    EXPECT_EQ(result.extracted.size(), 2);
    EXPECT_EQ(result.skipped, (QStringList{"../escaped.pgn", "/tmp/absolute.pgn", "sub/../../up.pgn", "C:/windows.pgn",
                                           "link.pgn"}));
    EXPECT_FALSE(QFile::exists(root.filePath("escaped.pgn")));
    EXPECT_FALSE(QFile::exists(root.filePath("up.pgn")));
    EXPECT_FALSE(QFileInfo(target + "/link.pgn").exists());
}

TEST(ZipExtract, AFolderLinkInsideTheTargetIsNotFollowed) {
    QTemporaryDir root, elsewhere;
    const QString target = root.path();
    ASSERT_TRUE(QFile::link(elsewhere.path(), target + "/sub"));
    WriteZip(target + "/games.zip", {{"sub/planted.pgn", "evil"}});
    const TZipResult result = ExtractZip(target + "/games.zip", target, nullptr);
    EXPECT_EQ(result.skipped, QStringList{"sub/planted.pgn"});
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("planted.pgn")));
}

TEST(ZipExtract, ExistingFilesAreReplacedOnlyWhenAllowedAndBrokenArchivesFail) {
    QTemporaryDir root;
    const QString target = root.path();
    WriteZip(target + "/games.zip", {{"games.pgn", "new"}});
    QFile old(target + "/games.pgn");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QStringList asked;
    EXPECT_TRUE(UnzipBeside(target + "/games.zip", [&](const QString& file) { return asked << file, false; }));
    EXPECT_EQ(Read(target + "/games.pgn"), "old");
    EXPECT_EQ(asked, QStringList{target + "/games.pgn"});
    EXPECT_TRUE(UnzipBeside(target + "/games.zip", [](const QString&) { return true; }));
    EXPECT_EQ(Read(target + "/games.pgn"), "new");

    // A truncated archive cannot be read.
    QFile zip(target + "/games.zip");
    ASSERT_TRUE(zip.open(QIODevice::ReadWrite));
    zip.resize(zip.size() / 2);
    zip.close();
    EXPECT_FALSE(UnzipBeside(target + "/games.zip", nullptr));
}

}  // namespace
