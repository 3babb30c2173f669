// The record store: files and slots, markers and escaping, check and rebuild, the lock.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "store/records/chess_database.h"
#include "test_files.h"

namespace {

// An unopenable file reads as an empty string.
std::string ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes the index as little-endian signed 64-bit slots; trailing bytes short of a full slot are
// dropped. Example: bytes 0A 00 00 00 00 00 00 00 give 10.
std::vector<std::int64_t> Slots(const std::string& indexFile) {
    const std::string bytes = ReadBytes(indexFile);
    std::vector<std::int64_t> slots(bytes.size() / 8);
    for (std::size_t s = 0; s < slots.size(); ++s) {
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[s * 8 + i]);
        slots[s] = static_cast<std::int64_t>(bits);
    }
    return slots;
}

// Overwrites one slot little-endian in place without truncating; in|out does not create the file,
// so the index must already exist.
void WriteSlot(const std::string& indexFile, std::int64_t slot, std::int64_t value) {
    std::fstream file(indexFile, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(slot * 8);
    for (int i = 0; i < 8; ++i) file.put(static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

std::string Game(int n) { return "[Event \"E" + std::to_string(n) + "\"]\r\n\r\n1. e4 *"; }

// Expects the read itself to succeed; the deleted flag is handed back only when asked for.
std::string ReadText(TChessDatabase& store, std::int64_t record, bool* deleted = nullptr) {
    std::string text;
    bool dead = false;
    EXPECT_TRUE(store.ReadGame(record, text, dead));
    if (deleted) *deleted = dead;
    return text;
}

// Keeps the store open; appended games get records 0..n-1 in order, checked as they go.
struct StoreWithGames {
    TempDir dir;
    std::string data = dir.Path("games.ccf");
    TChessDatabase store;
    explicit StoreWithGames(int games) {
        EXPECT_TRUE(store.OpenStore(data));
        for (int n = 0; n < games; ++n) {
            std::int64_t record = -1;
            EXPECT_TRUE(store.AppendGameText(Game(n), record));
            EXPECT_EQ(record, n);
        }
    }
};

// A new store has an empty data file, an index of just the eight header slots, with slots 0 and 4
// set, and a one-byte lock file.
TEST(RecordStore, NewStoreCreatesDataIndexAndLockFiles) {
    TempDir dir;
    TChessDatabase store;
    ASSERT_TRUE(store.OpenStore(dir.Path("games.ccf")));
    EXPECT_EQ(store.IndexFileName(), dir.Path("games.ccfidx"));
    EXPECT_EQ(store.LockFileName(), dir.Path("games.ccftmp"));
    EXPECT_EQ(ReadBytes(dir.Path("games.ccf")), "");
    EXPECT_EQ(Slots(dir.Path("games.ccfidx")),
              (std::vector<std::int64_t>{1234567890, 0, 0, 0, 9876543210, 0, 0, 0}));
    EXPECT_EQ(ReadBytes(dir.Path("games.ccftmp")).size(), 1u);
}

// Slot 8 + n holds record n's entry. A replacement is appended: its entry is the old data size
// plus one, past the marker byte, and blanks around the text are dropped. Slot 1 grows by the old
// record's marker, text and terminator; slot 2 is the live count.
TEST(RecordStore, AppendReplaceDeleteKeepSlotsAndNumbers) {
    StoreWithGames s(10);
    const std::int64_t oldSize = std::int64_t(ReadBytes(s.data).size());
    ASSERT_TRUE(s.store.ReplaceGameText(5, "  " + Game(50) + "\r\n"));
    EXPECT_EQ(s.store.RecordCount(), 10);
    EXPECT_EQ(ReadText(s.store, 5), Game(50));
    auto slots = Slots(s.store.IndexFileName());
    EXPECT_EQ(slots[8 + 5], oldSize + 1);
    EXPECT_EQ(slots[1], std::int64_t(Game(5).size()) + 2);  // marker + text + terminator
    EXPECT_EQ(slots[2], 10);

    // A second delete of the same record fails; the record keeps its number and its entry turns
    // negative.
    ASSERT_TRUE(s.store.DeleteGameRecord(3));
    EXPECT_FALSE(s.store.DeleteGameRecord(3));
    EXPECT_EQ(s.store.RecordCount(), 10);
    EXPECT_EQ(s.store.LiveCount(), 9);
    bool deleted = false;
    EXPECT_EQ(ReadText(s.store, 3, &deleted), "");
    EXPECT_TRUE(deleted);
    slots = Slots(s.store.IndexFileName());
    EXPECT_LT(slots[8 + 3], 0);

    ASSERT_TRUE(s.store.ReplaceGameText(3, Game(30)));  // a deleted record comes back
    EXPECT_EQ(s.store.LiveCount(), 10);
    EXPECT_EQ(ReadText(s.store, 3), Game(30));
    // Record 10 is one past the last and -1 is below the first: both refused.
    EXPECT_FALSE(s.store.ReplaceGameText(10, Game(1)));
    EXPECT_FALSE(s.store.DeleteGameRecord(-1));
}

// Marker 1 is for texts without a zero byte, 0xff included; marker 129 for texts with one. The
// expected strings pin the two-byte escapes both ways, and a text whose first byte is no marker
// comes back unchanged.
TEST(RecordStore, TextsRoundTripThroughTheirMarkers) {
    const std::string zero("a\0b", 3);
    const struct {
        std::string text;
        unsigned char marker;
    } cases[] = {
        {"[Event \"x\"] plain", 1},
        {std::string("[Event \"\xff\"]"), 1},
        {zero, 129},
        {std::string("\xff\0\xff\xff", 4) + "z", 129},
        {std::string("\0", 1), 129},
    };
    StoreWithGames s(0);
    for (const auto& c : cases) {
        std::int64_t record = -1;
        ASSERT_TRUE(s.store.AppendGameText(c.text, record));
        EXPECT_EQ(ReadText(s.store, record), c.text);
        EXPECT_EQ(static_cast<unsigned char>(MarkGameText(c.text)[0]), c.marker);
    }
    EXPECT_EQ(MarkGameText(std::string("\xff\0", 2)), std::string("\x81\xff\x05\xff\x06", 5));
    EXPECT_EQ(UnmarkGameText(std::string("\x81" "a\xff\x07" "b\xff", 6)), std::string("a\0b\xff", 4));
    EXPECT_EQ(UnmarkGameText("\x02raw"), "\x02raw");
}

TEST(RecordStore, ReopenedStoreKeepsItsRecords) {
    StoreWithGames s(3);
    s.store.Close();
    TChessDatabase again;
    bool rebuilt = false;
    again.OnBeforeRebuild = [&] { rebuilt = true; };
    ASSERT_TRUE(again.OpenStore(s.data));
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(again.RecordCount(), 3);
    EXPECT_EQ(ReadText(again, 2), Game(2));
}

// Rebuilding from the data file finds every stored text in order, so the old copy of record 2
// stays as a dead record and its new text becomes record 4.
TEST(RecordStore, DeletedAndReplacedRecordsStayDeadThroughARebuild) {
    StoreWithGames s(4);
    ASSERT_TRUE(s.store.DeleteGameRecord(1));
    ASSERT_TRUE(s.store.ReplaceGameText(2, Game(20)));
    s.store.Close();
    // s.data + "idx" is the index file; slot 8 is record 0's entry.
    WriteSlot(s.data + "idx", 8, 999999);  // points beyond the data: the check fails

    TChessDatabase again;
    bool rebuilt = false;
    again.OnBeforeRebuild = [&] { rebuilt = true; };
    ASSERT_TRUE(again.OpenStore(s.data));
    EXPECT_TRUE(rebuilt);
    EXPECT_TRUE(again.IndexExistedAtOpen());
    // Records in data order: 0, 1 (deleted), 2 (replaced), 3, the new text of 2.
    ASSERT_EQ(again.RecordCount(), 5);
    EXPECT_EQ(again.LiveCount(), 3);
    const bool expectDeleted[] = {false, true, true, false, false};
    const std::string expectText[] = {Game(0), "", "", Game(3), Game(20)};
    for (int r = 0; r < 5; ++r) {
        bool deleted = false;
        EXPECT_EQ(ReadText(again, r, &deleted), expectText[r]) << r;
        EXPECT_EQ(deleted, expectDeleted[r]) << r;
    }
}

// An existing file with another extension is refused and leaves FileName empty; damaging slot 0
// alone still opens, damaging slots 0 and 4 forces a rebuild, and IsCompatible holds in both
// cases.
TEST(RecordStore, CompatibilityAndCheckDecideHowAStoreOpens) {
    TempDir dir;
    TChessDatabase store;
    EXPECT_FALSE(store.OpenStore(dir.Write("games.abc", "x")));  // existing, other extension
    EXPECT_TRUE(store.FileName().empty());
    // Nor is a new store made under another extension: it could never be opened again.
    EXPECT_FALSE(store.OpenStore(dir.Path("new.dat")));
    EXPECT_FALSE(FileExists(dir.Path("new.dat")));

    StoreWithGames s(2);
    s.store.Close();
    WriteSlot(s.data + "idx", 0, 42);  // damaged signature, version still right
    TChessDatabase again;
    EXPECT_TRUE(again.IsCompatible(s.data));
    ASSERT_TRUE(again.OpenStore(s.data));
    again.Close();
    // With neither left the index is garbage: rebuilt from the data file.
    WriteSlot(s.data + "idx", 4, 42);
    EXPECT_TRUE(again.IsCompatible(s.data));
    bool rebuilt = false;
    again.OnBeforeRebuild = [&] { rebuilt = true; };
    ASSERT_TRUE(again.OpenStore(s.data));
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(again.LiveCount(), 2);
    again.Close();

    TChessDatabase other;
    other.SetMainFileExt("abc");
    // The extension is stored with a leading dot.
    EXPECT_EQ(other.mainFileExt(), ".abc");
    EXPECT_TRUE(other.OpenStore(dir.Path("games.abc")));  // the index is games.abcidx
}

// 25 bytes: marker, 11-byte text, zero, marker, 11-byte text with no zero; the rebuild finds two
// records and appends the missing terminator.
TEST(RecordStore, RebuildTerminatesALastRecordWithoutItsZeroByte) {
    TempDir dir;
    const std::string data = dir.Write("games.ccf", std::string("\x01[Event \"a\"]\0\x01[Event \"b\"]", 25));
    TChessDatabase store;
    ASSERT_TRUE(store.OpenStore(data));
    EXPECT_EQ(store.RecordCount(), 2);
    EXPECT_EQ(ReadText(store, 1), "[Event \"b\"]");
    EXPECT_EQ(ReadBytes(data).back(), '\0');
}

// The first opener still holds the lock, so the second fails until Close releases it.
TEST(RecordStore, ALockHeldByAnotherOpenerKeepsTheStoreClosed) {
    StoreWithGames s(1);
    TChessDatabase second;
    EXPECT_FALSE(second.OpenStore(s.data));
    s.store.Close();
    EXPECT_TRUE(second.OpenStore(s.data));
}

// The counts read after keep-open is turned off include the append and the delete made while it
// was on.
TEST(RecordStore, KeepOpenRunsSeveralOperationsOnOneOpening) {
    StoreWithGames s(2);
    s.store.SetKeepOpen(true);
    std::int64_t record = -1;
    EXPECT_TRUE(s.store.AppendGameText(Game(2), record));
    EXPECT_TRUE(s.store.DeleteGameRecord(0));
    s.store.SetKeepOpen(false);
    EXPECT_EQ(s.store.RecordCount(), 3);
    EXPECT_EQ(s.store.LiveCount(), 2);
}

// A store never opened refuses each call and counts no records.
TEST(RecordStore, ClosedStoreRefusesEverything) {
    TChessDatabase store;
    std::int64_t record = -1;
    std::string text;
    bool deleted = false;
    EXPECT_FALSE(store.AppendGameText(Game(0), record));
    EXPECT_FALSE(store.ReadGame(0, text, deleted));
    EXPECT_FALSE(store.DeleteGameRecord(0));
    EXPECT_EQ(store.RecordCount(), 0);
}

}  // namespace

namespace {

// OnCheckStep returns the sampling stride: with 5, entries are sampled, with 0 none are, yet a
// wrong live count forces a rebuild either way.
TEST(RecordStore, TheOpenCheckSamplesRecordStartsButAlwaysVerifiesTheLiveCount) {
    StoreWithGames s(50);
    s.store.Close();
    // The slot is rewritten each round because the first rebuild corrected it.
    for (const std::int64_t step : {5, 0}) {
        WriteSlot(s.data + "idx", 2, 7);  // a wrong live count
        TChessDatabase store;
        bool rebuilt = false;
        int asked = 0;
        store.OnCheckStep = [&] { return ++asked, step; };
        store.OnBeforeRebuild = [&] { rebuilt = true; };
        ASSERT_TRUE(store.OpenStore(s.data));
        EXPECT_TRUE(rebuilt) << step;
        if (step) {
            // A stride of 5 looks at every sixth of the 50 entries: 50 / 6 = 8, plus one call at
            // each end, so at most 10 asks.
            EXPECT_LE(asked, 1 + 50 / 6 + 1);  // every sixth entry is looked at
        }
        EXPECT_EQ(store.LiveCount(), 50);
    }
}

}  // namespace
