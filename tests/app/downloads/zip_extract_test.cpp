// Extracting downloaded zip archives: every file lands inside the folder, whatever the
// entry names say; existing files are replaced only when allowed; what unpacks beyond
// the limits is refused, and a cancel leaves no half file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdint>
#include <string>

#include "app/downloads/zip_extract.h"
#include "app/downloads/zip_extract_dialog.h"
#include "tests/app/support/test_zip.h"

namespace {

QByteArray Read(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Write(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Letters that deflate packs only about twice: the packed size says little less than the unpacked.
std::string Letters(std::size_t size) {
    std::string text(size, ' ');
    std::uint32_t state = 12345;
    for (char& c : text) c = char('a' + (state = state * 1103515245u + 12345u) % 26u);
    return text;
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

// A name longer than the reader's buffer arrives cut short: it is never taken as a path.
TEST(ZipExtract, ANameLongerThanTheBufferIsSkipped) {
    QTemporaryDir root;
    std::string deep;
    while (deep.size() < 1100) deep += "d/";
    deep += "x.pgn";
    const QString zipFile = root.filePath("games.zip");
    WriteZip(zipFile, {{deep.c_str(), "[Event \"deep\"]"}, {"games.pgn", "[Event \"x\"]"}});
    const TZipResult result = ExtractZip(zipFile, root.path(), nullptr);
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(result.extracted, QStringList{root.filePath("games.pgn")});
    ASSERT_EQ(result.skipped.size(), 1);
    EXPECT_TRUE(result.skipped.front().startsWith(QStringLiteral("d/d/")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("d")));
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
    EXPECT_TRUE(ExtractZip(target + "/games.zip", target, [&](const QString& file) { return asked << file, false; }).readable);
    EXPECT_EQ(Read(target + "/games.pgn"), "old");
    EXPECT_EQ(asked, QStringList{target + "/games.pgn"});
    EXPECT_TRUE(ExtractZip(target + "/games.zip", target, [](const QString&) { return true; }).readable);
    EXPECT_EQ(Read(target + "/games.pgn"), "new");

    // A truncated archive cannot be read.
    QFile zip(target + "/games.zip");
    ASSERT_TRUE(zip.open(QIODevice::ReadWrite));
    zip.resize(zip.size() / 2);
    zip.close();
    EXPECT_FALSE(ExtractZip(target + "/games.zip", target, nullptr).readable);
}

// 8 MiB that pack into a few KiB: refused under the program's own limits, the rest kept.
TEST(ZipExtract, ABombIsRefusedUnderTheDefaultLimits) {
    QTemporaryDir root;
    const std::string bomb(8 << 20, 'a');
    WriteZip(root.filePath("bomb.zip"), {{"bomb.pgn", bomb.c_str()}, {"games.pgn", "[Event \"x\"]"}});
    const TZipResult result = ExtractZip(root.filePath("bomb.zip"), root.path(), nullptr);
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(result.tooLarge, QStringList{"bomb.pgn"});
    EXPECT_EQ(result.extracted, QStringList{root.filePath("games.pgn")});
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), (QStringList{"bomb.zip", "games.pgn"}));
}

// Each entry must fit the entry limit and what is left of the total; one that does not is
// refused before anyone is asked to replace a file, and leaves the file there as it was.
TEST(ZipExtract, EntriesOverTheEntryOrTotalLimitAreRefused) {
    QTemporaryDir root;
    const std::string forty = Letters(40 << 10), eighty = Letters(80 << 10);
    WriteZip(root.filePath("games.zip"),
             {{"a.pgn", forty.c_str()}, {"big.pgn", eighty.c_str()}, {"b.pgn", forty.c_str()}, {"c.pgn", forty.c_str()}});
    Write(root.filePath("big.pgn"), "old");
    TZipLimits limits;
    limits.entryBytes = 64 << 10;
    limits.totalBytes = 100 << 10;
    QStringList asked;
    const TZipResult result = ExtractZip(
        root.filePath("games.zip"), root.path(), [&](const QString& file) { return asked << file, true; }, nullptr,
        limits);
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(result.extracted, (QStringList{root.filePath("a.pgn"), root.filePath("b.pgn")}));
    EXPECT_EQ(result.tooLarge, (QStringList{"big.pgn", "c.pgn"}));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Read(root.filePath("big.pgn")), "old");
    EXPECT_FALSE(QFile::exists(root.filePath("c.pgn")));
}

// A cancel in the middle of an entry keeps the file it would have replaced and leaves no
// half-written copy beside it; the entries after it are not reached.
TEST(ZipExtract, ACancelLeavesNoHalfFile) {
    QTemporaryDir root;
    const std::string large = Letters(1 << 20);
    WriteZip(root.filePath("games.zip"), {{"games.pgn", large.c_str()}, {"more.pgn", "[Event \"y\"]"}});
    Write(root.filePath("games.pgn"), "old");
    qint64 reported = -1;
    const TZipResult result = ExtractZip(
        root.filePath("games.zip"), root.path(), [](const QString&) { return true; },
        [&](qint64 done, qint64 total) {
            reported = done;
            EXPECT_GT(total, done);
            return false;
        });
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.readable);
    EXPECT_GT(reported, 0);
    EXPECT_TRUE(result.extracted.isEmpty());
    EXPECT_EQ(Read(root.filePath("games.pgn")), "old");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), (QStringList{"games.pgn", "games.zip"}));
}

// The window's thread answers the question the worker asks and hears Esc in the progress
// dialog, modal to the window, meanwhile: the worker stops with no half file.
TEST(ZipExtractDialog, EscStopsTheWorkerAndLeavesNoHalfFile) {
    QTemporaryDir root;
    const std::string large = Letters(4 << 20);
    WriteZip(root.filePath("games.zip"), {{"games.pgn", large.c_str()}, {"more.pgn", "[Event \"y\"]"}});
    Write(root.filePath("games.pgn"), "old");
    QWidget window;
    bool onWindowThread = false;
    QProgressDialog* shown = nullptr;
    const auto pressEsc = [&](const QString&) {
        onWindowThread = QThread::currentThread() == qApp->thread();
        shown = window.findChild<QProgressDialog*>();
        if (shown != nullptr) QTest::keyClick(shown, Qt::Key_Escape);
        return true;
    };
    const TZipResult result = ExtractZipWithProgress(root.filePath("games.zip"), root.path(), pressEsc, "English", &window);
    EXPECT_TRUE(onWindowThread);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.extracted.isEmpty());
    EXPECT_EQ(Read(root.filePath("games.pgn")), "old");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), (QStringList{"games.pgn", "games.zip"}));
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
}

}  // namespace
