// Compressed game files: every format opens to the same games as the plain file, read
// only, from an unpacked copy that is reused while the file is unchanged; damaged and
// hostile files are refused with nothing left behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/list/game_list.h"
#include "store/packed/packed_format.h"
#include "store/packed/unpacked_copy.h"
#include "store/packed/unpacking.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// The games every test here packs; the expected counts below (7, 8, 14) take it to hold seven
// games.
const std::string sample = std::string(VELTRANO_FIXTURES) + "/../../data/sample.pgn";

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A failed ASSERT inside a helper returns only from the helper, so the calling test goes on after
// a failed command.
void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// The files in the cache's unpacked folder.
std::vector<std::string> CacheFiles(const fs::path& cache) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload turns a missing unpacked folder into an empty list rather than an
    // exception.
    for (const auto& entry : fs::directory_iterator(cache / "Veltrano" / "unpacked", error))
        names.push_back(entry.path().filename().string());
    return names;
}

std::vector<std::string> GameTexts(TGameList& list) {
    std::vector<std::string> texts;
    std::string text;
    // GetGame needs somewhere to write the game id, but the id is never checked here; a game that
    // fails to read is still pushed, so the list stays in entry order.
    std::int32_t id = -1;
    for (std::int64_t entry = 0; entry < list.EntryCount(); ++entry) {
        EXPECT_TRUE(list.GetGame(entry, id, text));
        texts.push_back(text);
    }
    return texts;
}

struct PackedFiles : testing::Test {
    TempDir dir;
    fs::path cache = dir.Path("cache");
    std::string plain = dir.Path("games.pgn");
    std::string oldCache;

    // Points XDG_CACHE_HOME at a folder inside the temp dir, so unpacked copies land where
    // CacheFiles can look, and keeps the old value for TearDown.
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) oldCache = old;
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        fs::copy_file(sample, plain);
    }
    void TearDown() override {
        // An earlier value that was set but empty is left unset after the test.
        if (oldCache.empty()) unsetenv("XDG_CACHE_HOME");
        else setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
    }
    // The plain file packed by the system's tool into name.
    std::string Pack(const std::string& tool, const std::string& name, const std::string& from = {}) {
        const std::string target = dir.Path(name);
        const std::string source = from.empty() ? plain : from;
        // zip runs inside the temp dir and is given the bare file name, so the archive's entry is
        // just that name; the other tools read stdin and write stdout through -c.
        if (tool == "zip") Shell("cd '" + dir.Path("") + "' && zip -q '" + target + "' '" + fs::path(source).filename().string() + "'");
        else Shell(tool + " -c < '" + source + "' > '" + target + "'");
        return target;
    }
    // Some faults show only while the data is read, so after a successful Open the whole file is
    // read in 64 KiB blocks before the error is returned; a sound file gives fault None.
    TPackedError OpenError(const std::string& name, const TUnpackLimits& limits = {}) {
        TUnpacking unpacking;
        if (!unpacking.Open(name, limits)) return unpacking.Error();
        std::vector<char> block(1 << 16);
        while (unpacking.Read(block.data(), block.size()) > 0) {
        }
        return unpacking.Error();
    }
};

struct Format {
    const char* tool;
    const char* name;
};
// zip is last because JoinedStreams takes only the first four.
const Format formats[] = {{"gzip", "games.pgn.gz"}, {"bzip2", "games.pgn.bz2"}, {"zstd -q", "games.pgn.zst"},
                          {"xz", "games.pgn.xz"}, {"zip", "games.zip"}};

TEST_F(PackedFiles, EveryFormatListsTheGamesOfThePlainFileReadOnly) {
    TGameList plainList;
    ASSERT_EQ(plainList.OpenFile(plain), TOpenResult::Opened);
    const std::vector<std::string> expected = GameTexts(plainList);
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const std::string packed = Pack(format.tool, format.name);
        TGameList list;
        ASSERT_EQ(list.OpenFile(packed), TOpenResult::Opened) << list.LastError();
        EXPECT_TRUE(list.IsPacked());
        EXPECT_EQ(list.CurrentFileName(), packed);
        EXPECT_EQ(GameTexts(list), expected);
        std::int32_t id = -1;
        // A packed list is read only: AppendGame fails, and the error text names the file as
        // compressed.
        EXPECT_FALSE(list.AppendGame(id, expected.front()));
        EXPECT_NE(list.LastError().find("compressed"), std::string::npos);
        // The content still reads as the format its name implies, so the source was not replaced
        // by its unpacked text.
        EXPECT_EQ(PackedFormatOfFile(packed), PackedFormatOfName(packed));  // the source is untouched
    }
}

TEST_F(PackedFiles, TheCopyIsReusedUntilTheFileChanges) {
    const std::string packed = Pack("gzip", "games.pgn.gz");
    {
        TGameList list;
        ASSERT_EQ(list.OpenFile(packed), TOpenResult::Opened);
    }
    // The test waits for copies before asking, so Reusable does not depend on timing.
    TUnpacking::WaitForCopies();
    TUnpacking again;
    ASSERT_TRUE(again.Open(packed));
    EXPECT_TRUE(again.Reusable());

    // Another content under the same name: unpacked afresh, never the old copy.
    const std::string before = ReadAll(plain);
    // Appending one game gives eight games under the same name, seven plus one, which the final
    // count checks.
    std::ofstream(plain, std::ios::binary) << before << "\n[Event \"added\"]\n\n1. e4 *\n";
    Pack("gzip", "games.pgn.gz");
    TUnpacking changed;
    ASSERT_TRUE(changed.Open(packed));
    EXPECT_FALSE(changed.Reusable());
    TGameList list;
    ASSERT_EQ(list.OpenFile(packed), TOpenResult::Opened);
    EXPECT_EQ(list.EntryCount(), 8);
}

// Parallel packers write several streams; a file joined from two packed files holds both.
TEST_F(PackedFiles, JoinedStreamsReadAsOneFile) {
    for (const Format& format : {formats[0], formats[1], formats[2], formats[3]}) {
        SCOPED_TRACE(format.name);
        const std::string one = Pack(format.tool, format.name);
        const std::string two = dir.Path(std::string("two-") + format.name);
        // Two copies joined by cat hold 7 + 7 = 14 games.
        Shell("cat '" + one + "' '" + one + "' > '" + two + "'");
        TGameList list;
        ASSERT_EQ(list.OpenFile(two), TOpenResult::Opened) << list.LastError();
        EXPECT_EQ(list.EntryCount(), 14);
    }
}

// Esc during the scan: the games found so far stay readable, but what was unpacked is
// never taken for the whole file later.
TEST_F(PackedFiles, ACancelledOpeningKeepsItsGamesButNotItsCopy) {
    std::string many;
    while (many.size() < (3u << 20)) many += ReadAll(plain);
    const std::string packed = Pack("zstd -q", "many.pgn.zst", dir.Write("many.pgn", many));
    TGameList list;
    list.OnPGNTrace = [](int percent, TCancelMode& mode) {
        // Cancels on the first call that reports a percent above zero.
        if (percent > 0) mode = TCancelMode::cmCancel;
    };
    ASSERT_EQ(list.OpenFile(packed), TOpenResult::Opened) << list.LastError();
    EXPECT_TRUE(list.ScanIncomplete());
    ASSERT_GT(list.EntryCount(), 0);
    // many.size() divided by the sample's size counts whole copies, each holding seven games, so
    // this bound is the full game count.
    EXPECT_LT(list.EntryCount(), 7 * std::int64_t(many.size() / ReadAll(plain).size()));
    std::string text;
    std::int32_t id = -1;
    // The last game found can still be read after the cancel.
    EXPECT_TRUE(list.GetGame(list.EntryCount() - 1, id, text));
    TUnpacking again;
    ASSERT_TRUE(again.Open(packed));
    EXPECT_FALSE(again.Reusable());
}

TEST_F(PackedFiles, DamagedFilesAreRefusedWithNothingLeftBehind) {
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const std::string packed = Pack(format.tool, format.name);
        const std::string bytes = ReadAll(packed);
        // Cutting to two thirds may end inside a frame or at a point the format can tell from
        // damage, so either fault is accepted.
        const std::string truncated = dir.Write(std::string("cut-") + format.name, bytes.substr(0, bytes.size() * 2 / 3));
        const TPackedError cut = OpenError(truncated);
        EXPECT_TRUE(cut.fault == TPackedFault::Truncated || cut.fault == TPackedFault::Damaged) << PackedErrorText(cut, truncated);

        // A byte of the data changed: the format's checksum or its structure tells.
        std::string flipped = bytes;
        // XOR with 0x55 always changes the byte, whatever its value.
        flipped[flipped.size() / 2] ^= 0x55;
        const std::string damaged = dir.Write(std::string("bad-") + format.name, flipped);
        EXPECT_EQ(OpenError(damaged).fault, TPackedFault::Damaged);

        TGameList list;
        EXPECT_NE(list.OpenFile(truncated), TOpenResult::Opened);
        EXPECT_TRUE(list.PackedError());
        // The failed open leaves no file open in the list.
        EXPECT_FALSE(list.FileOpen());
    }
    // Unfinished copies carry ".tmp-" in their names; none may remain in the cache.
    for (const std::string& name : CacheFiles(cache)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(PackedFiles, ZipEntriesThatCouldLeaveAFolderAreRefused) {
    // "aa/games.pgn" renamed in place to "../games.pgn": the same length keeps the archive whole.
    fs::create_directory(dir.Path("aa"));
    fs::copy_file(plain, dir.Path("aa/games.pgn"));
    Shell("cd '" + dir.Path("") + "' && zip -q dots.zip aa/games.pgn");
    std::string bytes = ReadAll(dir.Path("dots.zip"));
    for (std::size_t at = bytes.find("aa/games.pgn"); at != std::string::npos; at = bytes.find("aa/games.pgn", at))
        bytes.replace(at, 2, "..");
    const std::string dots = dir.Write("dots.zip", bytes);
    EXPECT_EQ(OpenError(dots).fault, TPackedFault::UnsafeEntry);

    // With -y, zip stores the link itself rather than the file it points to.
    fs::create_symlink("/etc/passwd", dir.Path("link.pgn"));
    Shell("cd '" + dir.Path("") + "' && zip -q -y link.zip link.pgn games.pgn");
    EXPECT_EQ(OpenError(dir.Path("link.zip")).fault, TPackedFault::UnsafeEntry);
    // Neither refused archive left anything in the cache.
    EXPECT_TRUE(CacheFiles(cache).empty());
}

TEST_F(PackedFiles, AZipWithSeveralGameFilesNeedsTheEntryNamed) {
    fs::copy_file(plain, dir.Path("second.pgn"));
    Shell("cd '" + dir.Path("") + "' && zip -q two.zip games.pgn second.pgn");
    const std::string archive = dir.Path("two.zip");
    const TPackedError needed = OpenError(archive);
    EXPECT_EQ(needed.fault, TPackedFault::EntryNeeded);
    // The detail lists the game files, separated by commas.
    EXPECT_EQ(needed.detail, "games.pgn, second.pgn");
    // An entry is chosen by naming it after a colon following the archive's name.
    EXPECT_EQ(OpenError(archive + ":third.pgn").fault, TPackedFault::NoSuchEntry);
    TGameList list;
    ASSERT_EQ(list.OpenFile(archive + ":second.pgn"), TOpenResult::Opened) << list.LastError();
    EXPECT_EQ(list.EntryCount(), 7);
    EXPECT_EQ(list.CurrentFileName(), archive + ":second.pgn");
}

TEST_F(PackedFiles, AFileThatUnpacksFarBeyondItsSizeIsRefused) {
    std::string many;
    while (many.size() < (2u << 20)) many += ReadAll(plain);
    const std::string big = dir.Write("big.pgn", many);
    const TUnpackLimits tight{20, 1 << 20};  // PGN packs ten to one; repeated games far better
    EXPECT_EQ(OpenError(Pack("gzip", "big.pgn.gz", big), tight).fault, TPackedFault::TooLarge);
    EXPECT_EQ(OpenError(Pack("zip", "big.zip", big), tight).fault, TPackedFault::TooLarge);
    // The same file, opened without the tight limits, gives no fault, so the limits alone refused
    // it.
    EXPECT_EQ(OpenError(dir.Path("big.pgn.gz")).fault, TPackedFault::None);
}

TEST_F(PackedFiles, ADiskThatWouldFillIsToldBeforeItFills) {
    const TUnpackedPlace place = UnpackedPlaceFor(dir.Path("x.pgn.gz"));
    TPackedError error;
    {
        TUnpackedWriter writer(place, {});
        // 300 << 20 is 300 MiB of free space and 100 << 20 is 100 MiB declared.
        writer.FreeSpace = [](const fs::path&) { return std::int64_t(300) << 20; };
        EXPECT_FALSE(writer.Begin(std::uint64_t(100) << 20, error));  // the declared size and the reserve do not fit
        EXPECT_EQ(error.fault, TPackedFault::NoRoom);
    }
    {
        std::int64_t free = std::int64_t(300) << 20;
        TUnpackedWriter writer(place, {});
        writer.FreeSpace = [&free](const fs::path&) { return free; };
        error = {};
        ASSERT_TRUE(writer.Begin(std::nullopt, error));
        const std::string block(1 << 20, 'x');
        bool written = true;
        for (int i = 0; i < 64 && written; ++i) {
            written = writer.Append(block.data(), block.size(), error);
            // Free space falls by 1 MiB per block, so the k-th Append sees 300 − (k − 1) MiB, down
            // to 237 MiB at the 64th; an Append must fail by then.
            free -= std::int64_t(block.size());
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error.fault, TPackedFault::NoRoom);
    }
    // Both writers are gone by now, and neither left a file in the cache.
    EXPECT_TRUE(CacheFiles(cache).empty());
}

TEST_F(PackedFiles, TheCacheKeepsUnderItsBoundOldestFirst) {
    const fs::path folder = UnpackedPlaceFor(plain).copy.parent_path();
    for (const char* name : {"a", "b", "c"}) {
        std::ofstream(folder / (std::string(name) + ".unpacked.pgn")) << std::string(1000, 'x');
        fs::last_write_time(folder / (std::string(name) + ".unpacked.pgn"),
                            fs::file_time_type::clock::now() - std::chrono::hours(name[0]));
    }
    // "c" is oldest (the most hours back), then "b".
    TrimUnpackedCache(folder, 2500, 1000, {});
    // The three 1000-byte files total 3000 bytes; after the trim only "a", the newest, remains.
    EXPECT_TRUE(fs::exists(folder / "a.unpacked.pgn"));
    EXPECT_FALSE(fs::exists(folder / "b.unpacked.pgn"));
    EXPECT_FALSE(fs::exists(folder / "c.unpacked.pgn"));
}

TEST(PackedNames, FormatsAreToldByName) {
    EXPECT_EQ(PackedFormatOfName("a.PGN.GZ"), TPackedFormat::Gzip);
    EXPECT_EQ(PackedFormatOfName("a.pgn"), TPackedFormat::None);
    EXPECT_TRUE(IsPackedFileName("week.zip:round 1.pgn"));
    // A colon after a one-letter prefix does not make a packed name.
    EXPECT_FALSE(IsPackedFileName("c:games.pgn"));
    // The split falls at the colon after the packed name, so the colon inside "a:b.zip" stays in
    // the file part.
    const TPackedName name = SplitPackedName("/x/a:b.zip:games/w.pgn");
    EXPECT_EQ(name.file, "/x/a:b.zip");
    EXPECT_EQ(name.entry, "games/w.pgn");
}

}  // namespace
