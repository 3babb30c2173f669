// The caches kept beside game files: what is written is read back only for the same
// file content, and a damaged, foreign or half-written cache is never used.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "store/cache/cache_file.h"
#include "store/cache/cache_folder.h"
#include "store/cache/file_identity.h"
#include "test_files.h"

namespace {

// Readers asking for Version + 1 must be refused, so the version is part of what a cache must
// match.
constexpr std::uint32_t Version = 3;

// A fixed pattern that depends on the seed, so pieces with different seeds differ: byte i is (i *
// 131 + seed) & 0xff, e.g. i = 2 and seed = 1 give 263 & 0xff = 7.
std::vector<std::byte> Bytes(std::size_t size, unsigned seed)
{
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::byte((i * 131 + seed) & 0xff);
    return bytes;
}

// direct: the payload's whole blocks bypass the page cache.
bool WriteCache(const std::filesystem::path& target, const TFileIdentity& source,
                const std::vector<std::vector<std::byte>>& pieces, bool direct = false)
{
    // On the first failed Append this returns false without Commit, leaving the writer to be
    // destroyed uncommitted, which is the path the full-disk test relies on.
    TCacheWriter writer(target, "positions", Version, source);
    if (direct)
        writer.BypassPageCache();
    for (const auto& piece : pieces)
        if (!writer.Append(piece.data(), piece.size()))
            return false;
    return writer.Commit();
}

// The concatenation of all pieces, which is what a reader's Payload must equal byte for byte.
std::vector<std::byte> Joined(const std::vector<std::vector<std::byte>>& pieces)
{
    std::vector<std::byte> all;
    for (const auto& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// The tests expect two names here, the source and its cache, so a third means a temporary file was
// left.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Each test gets a fresh temporary folder, so no cache carries over between tests.
struct CacheFile : testing::Test {
    TempDir dir;
    std::string source = dir.Write("games.pgn", "[Event \"x\"]\n\n1. e4 *\n");
    TFileIdentity identity = *IdentityOf(source);
    std::filesystem::path target = dir.Path("games.positions");
    // Small pieces, one larger than the writer's buffer, and an empty one.
    std::vector<std::vector<std::byte>> pieces {Bytes(7, 1), Bytes(3 << 20, 2), {}, Bytes(100000, 3)};
};

} // namespace

TEST_F(CacheFile, ReadsBackWhatWasWrittenForTheSameFile)
{
    for (const bool direct : {false, true}) {
        // The pieces total 7 + 3,145,728 + 0 + 100,000 = 3,245,735 bytes, so the large piece
        // crosses the writer's buffer in both modes.
        ASSERT_TRUE(WriteCache(target, identity, pieces, direct));
        for (TCacheCheck check : {TCacheCheck::Full, TCacheCheck::HeaderOnly}) {
            auto reader = TCacheReader::Open(target, "positions", Version, identity, check);
            ASSERT_TRUE(reader) << direct;
            const std::vector<std::byte> expected = Joined(pieces);
            ASSERT_EQ(reader->Payload().size(), expected.size()) << direct;
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reader->Payload().begin())) << direct;
            // After a HeaderOnly open the checksum is checked on request, and it must still match
            // for an intact file.
            EXPECT_TRUE(reader->ChecksumMatches()) << direct;
        }
        // Two entries, games.pgn and games.positions: Commit left no temporary file.
        EXPECT_EQ(Entries(dir.Path("")).size(), 2u) << "no temporary file left";
    }
}

TEST_F(CacheFile, RefusesAnythingNotMadeFromThisContent)
{
    ASSERT_TRUE(WriteCache(target, identity, pieces));
    TFileIdentity changed = identity;
    // One nanosecond of change time is enough for the identity to differ.
    changed.changeNanoseconds += 1;
    // The kind name given to the writer must match, as must the version and the identity in the
    // next two calls.
    EXPECT_FALSE(TCacheReader::Open(target, "unpacked", Version, identity, TCacheCheck::Full));
    EXPECT_FALSE(TCacheReader::Open(target, "positions", Version + 1, identity, TCacheCheck::Full));
    EXPECT_FALSE(TCacheReader::Open(target, "positions", Version, changed, TCacheCheck::Full));
    EXPECT_FALSE(TCacheReader::Open(dir.Path("missing"), "positions", Version, identity, TCacheCheck::Full));

    // Appending to the source changes its identity.
    std::ofstream(source, std::ios::app) << "\n";
    EXPECT_FALSE(TCacheReader::Open(target, "positions", Version, *IdentityOf(source), TCacheCheck::Full));
}

TEST_F(CacheFile, RefusesADamagedFile)
{
    const auto size = [&] { return std::filesystem::file_size(target); };
    const auto open = [&](TCacheCheck check) {
        return TCacheReader::Open(target, "positions", Version, identity, check);
    };
    ASSERT_TRUE(WriteCache(target, identity, pieces));
    // Even a HeaderOnly open refuses a file one byte short, so the header's recorded length is
    // compared with the file's size.
    std::filesystem::resize_file(target, size() - 1);
    EXPECT_FALSE(open(TCacheCheck::HeaderOnly)) << "cut short";

    ASSERT_TRUE(WriteCache(target, identity, pieces));
    std::ofstream(target, std::ios::app) << 'x';
    EXPECT_FALSE(open(TCacheCheck::HeaderOnly)) << "longer than its header says";

    ASSERT_TRUE(WriteCache(target, identity, pieces));
    {
        // Half the file size lies well inside the multi-megabyte payload, so the header stays
        // intact.
        std::fstream file(target, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(size() / 2));
        file.put('\x5a');
    }
    EXPECT_FALSE(open(TCacheCheck::Full)) << "a changed payload byte";
    // HeaderOnly does not read the payload at open, so the damage shows only when ChecksumMatches
    // is called.
    auto partial = open(TCacheCheck::HeaderOnly);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->ChecksumMatches());

    // After this cut not even a whole header remains.
    std::filesystem::resize_file(target, 20);
    EXPECT_FALSE(open(TCacheCheck::HeaderOnly)) << "shorter than a header";
}

TEST_F(CacheFile, AnAbandonedWriteLeavesTheOldCache)
{
    ASSERT_TRUE(WriteCache(target, identity, pieces));
    {
        TCacheWriter writer(target, "positions", Version, identity);
        writer.Append("new", 3);
    }
    auto reader = TCacheReader::Open(target, "positions", Version, identity, TCacheCheck::Full);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Payload().size(), Joined(pieces).size());
    EXPECT_EQ(Entries(dir.Path("")).size(), 2u);
}

// Two writers of one cache at once (two threads, or the window and the CLI): neither
// spoils the other's file; the cache is whole, from whichever committed last.
TEST_F(CacheFile, TwoWritersAtOnceEachWriteAWholeCache)
{
    TCacheWriter first(target, "positions", Version, identity);
    // Each writer has its own temporary file, so the two appends do not mix.
    TCacheWriter second(target, "positions", Version, identity);
    const auto a = Bytes(5000, 1), b = Bytes(7000, 2);
    ASSERT_TRUE(first.Append(a.data(), a.size()));
    ASSERT_TRUE(second.Append(b.data(), b.size()));
    ASSERT_TRUE(first.Commit());
    auto reader = TCacheReader::Open(target, "positions", Version, identity, TCacheCheck::Full);
    ASSERT_TRUE(reader);
    // After the first commit the cache holds exactly a's 5,000 bytes.
    EXPECT_EQ(reader->Payload().size(), a.size());
    // The second commit still succeeds and replaces the first, so the last to commit wins.
    ASSERT_TRUE(second.Commit());
    reader = TCacheReader::Open(target, "positions", Version, identity, TCacheCheck::Full);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Payload().size(), b.size());
    EXPECT_EQ(Entries(dir.Path("")).size(), 2u);
}

// A writer killed mid-write leaves its temporary file; the next writer clears it and the
// reader never sees it.
TEST_F(CacheFile, AKilledWriterLeavesNothingAReaderUses)
{
    const pid_t child = fork();
    if (child == 0) {
        TCacheWriter writer(target, "positions", Version, identity);
        const auto big = Bytes(3 << 20, 9);
        writer.Append(big.data(), big.size());
        // _exit skips the writer's destructor, so its temporary file stays on disk as after a
        // kill.
        _exit(0); // no destructor: as a kill
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto left = Entries(dir.Path(""));
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NE((left[0] + left[1]).find("games.positions.part-"), std::string::npos);
    // No committed cache exists, so the leftover temporary file must not be opened as one.
    EXPECT_FALSE(TCacheReader::Open(target, "positions", Version, identity, TCacheCheck::HeaderOnly));

    ASSERT_TRUE(WriteCache(target, identity, pieces));
    EXPECT_EQ(Entries(dir.Path("")).size(), 2u) << "the leftover is cleared";
}

// A full disk: writes fail past a file size limit; the old cache stays, nothing is left.
TEST_F(CacheFile, AFullDiskKeepsTheOldCache)
{
    // A 10-byte cache that the failed writes below must leave in place.
    ASSERT_TRUE(WriteCache(target, identity, {Bytes(10, 4)}));
    for (const bool direct : {false, true}) {
        const pid_t child = fork();
        if (child == 0) {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing
            // the child, so WriteCache can return false.
            std::signal(SIGXFSZ, SIG_IGN);
            // 64 KiB is far below the 3 MiB payload, so the write fails partway through.
            const rlimit limit {64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool written = WriteCache(target, identity, pieces, direct);
            // Exit status 0 means the write failed as it must; 1 means it reported success.
            _exit(written ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success, direct " << direct;
        auto reader = TCacheReader::Open(target, "positions", Version, identity, TCacheCheck::Full);
        ASSERT_TRUE(reader);
        // Still 10 bytes: the failed write did not replace the old cache.
        EXPECT_EQ(reader->Payload().size(), 10u);
        EXPECT_EQ(Entries(dir.Path("")).size(), 2u);
    }
}

TEST(CacheFolder, IsPrivateAndOneFilePerGameFile)
{
    TempDir home;
    // The variable is saved so it can be restored at the end for the tests that follow.
    const char* saved = std::getenv("XDG_CACHE_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CACHE_HOME", home.Path("cache").c_str(), 1);

    const auto first = CachePathFor("/some/where/a.pgn", "positions");
    // The cache lies in the program's folder under XDG_CACHE_HOME, in a subfolder named after the
    // kind.
    EXPECT_EQ(first.parent_path(), std::filesystem::path(home.Path("cache")) / "Veltrano" / "positions");
    EXPECT_EQ(first.extension(), ".positions");
    EXPECT_EQ(first, CachePathFor("/some/where/a.pgn", "positions"));
    // The same game file always gives the same path, and another file gives another one.
    EXPECT_NE(first, CachePathFor("/some/where/b.pgn", "positions"));
    struct stat info {};
    ASSERT_EQ(stat((std::filesystem::path(home.Path("cache")) / "Veltrano").c_str(), &info), 0);
    // The folder is made readable only by its owner.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A relative XDG_CACHE_HOME is ignored, as the XDG rules say.
    setenv("XDG_CACHE_HOME", "relative", 1);
    const char* realHome = std::getenv("HOME");
    // Checked only when HOME is set, since the fallback is built from it.
    if (realHome) {
        EXPECT_EQ(CacheFolder(), std::filesystem::path(realHome) / ".cache" / "Veltrano");
    }

    if (saved)
        setenv("XDG_CACHE_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}
