/*
 * Checks the PGN scan in TPgnIndex: where game starts are found across read blocks of any size and
 * with CR, LF or CR LF line ends, and how the entries tile the file. It also checks that progress
 * calls come only when they should, that a cancel keeps what was found, how OpenFile opens,
 * refuses, creates and closes files, and that offsets past 4 GiB come back whole. Tests build text
 * with Game and Games, write it through TempDir, and scan it with a chosen BlockSize through
 * Scanned. The starts are compared with ExpectedStarts and the spans with ExpectTiled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "store/index/pgn_index.h"
#include "test_files.h"

namespace {

std::string Game(const std::string& event, const std::string& eol = "\n") {
    // With a one-letter event and "\n" this is 36 bytes; each CR LF adds one byte per line end,
    // five in all.
    return "[Event \"" + event + "\"]" + eol + "[Site \"?\"]" + eol + eol + "1. e4 e5 *" + eol + eol;
}

std::string Games(int count) {
    std::string text;
    // Events run g0, g1 and onward, so each of the first ten games is 37 bytes.
    for (int i = 0; i < count; ++i) text += Game("g" + std::to_string(i));
    return text;
}

// The game starts written out plainly: the first "[Event ", then each one after a CR or an LF.
std::vector<std::int64_t> ExpectedStarts(const std::string& text) {
    std::vector<std::int64_t> starts;
    for (std::size_t at = text.find("[Event "); at != std::string::npos; at = text.find("[Event ", at + 1)) {
        // The first match counts even in mid-line. The starts.empty() check comes first, so
        // text[at - 1] is read only when at is above zero.
        if (starts.empty() || text[at - 1] == '\n' || text[at - 1] == '\r') starts.push_back(static_cast<std::int64_t>(at));
    }
    return starts;
}

std::vector<std::int64_t> Starts(const TPgnIndex& index) {
    std::vector<std::int64_t> starts;
    for (const TGameEntry& entry : index.Entries()) starts.push_back(entry.StartOffset());
    return starts;
}

// Entries number the games in file order and tile the file from the first start to the end.
void ExpectTiled(const TPgnIndex& index, std::int64_t fileSize) {
    const std::vector<TGameEntry>& entries = index.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].GameID, static_cast<std::int32_t>(i));
        // Each entry ends where the next one starts, and the last one ends at the file's size.
        const std::int64_t end = i + 1 < entries.size() ? entries[i + 1].StartOffset() : fileSize;
        EXPECT_EQ(entries[i].EndOffset(), end) << "entry " << i;
    }
    // An empty index gives LastGameID -1.
    EXPECT_EQ(index.LastGameID(), static_cast<std::int32_t>(entries.size()) - 1);
}

struct Scanned {
    TPgnIndex index;
    TOpenResult result;
    Scanned(const std::string& fileName, std::size_t blockSize) {
        // BlockSize is set before OpenFile, so the scan reads in blocks of that size.
        index.BlockSize = blockSize;
        result = index.OpenFile(fileName);
    }
};

TEST(PgnIndex, StartsSplitAtEveryPositionAcrossBlockEdges) {
    TempDir dir;
    const std::string games = Game("a") + "{ [Event \"inside a comment\"] }\n" + Game("b") + Game("c", "\r\n") +
                              Game("d", "\r") + "{ [Event \"inside\"] }\r" + Game("e", "\r");
    for (std::size_t blockSize : {16u, 17u, 64u}) {
        // Leading line ends from 0 to 2 × blockSize − 1 slide every start and its line end across
        // each position within a block.
        for (std::size_t lead = 0; lead < 2 * blockSize; ++lead) {
            const std::string text = std::string(lead, '\n') + games;
            const std::string file = dir.Write("split.pgn", text);
            Scanned scanned(file, blockSize);
            ASSERT_EQ(scanned.result, TOpenResult::Opened);
            EXPECT_EQ(Starts(scanned.index), ExpectedStarts(text)) << "block " << blockSize << " lead " << lead;
            ExpectTiled(scanned.index, static_cast<std::int64_t>(text.size()));
            EXPECT_FALSE(scanned.index.ScanIncomplete());
        }
    }
}

// The scan hands every game over once, in order, with exactly its bytes, whatever the
// block edges; a game longer than the limit and a block comes without its text.
TEST(PgnIndex, ScannedGamesComeWithTheirTextAcrossBlockEdges) {
    TempDir dir;
    // The braces hold a comment 1 MiB longer than ScannedGameLimit, for every block size tried.
    const std::string longGame = Game("long") + "{" + std::string(TPgnIndex::ScannedGameLimit + (1u << 20), 'x') + "}\n";
    const std::string text = "\n" + Game("a") + Game("b", "\r\n") + longGame + Game("c") + Game("d");
    const std::string file = dir.Write("scanned.pgn", text);
    for (std::size_t blockSize : {16u, 17u, 1024u, 1u << 20}) {
        TPgnIndex index;
        index.BlockSize = blockSize;
        std::vector<std::pair<std::int64_t, std::string>> reported;
        // Each game's text is kept as its own std::string copy.
        index.OnGameScanned = [&](std::int64_t entry, std::string_view game) { reported.emplace_back(entry, game); };
        ASSERT_EQ(index.OpenFile(file), TOpenResult::Opened);
        ASSERT_EQ(reported.size(), index.Entries().size()) << blockSize;
        for (std::size_t i = 0; i < reported.size(); ++i) {
            const TGameEntry& entry = index.Entries()[i];
            const std::string bytes = text.substr(std::size_t(entry.StartOffset()), std::size_t(entry.Length()));
            EXPECT_EQ(reported[i].first, std::int64_t(i));
            // The long game is reported in its place, but with empty text.
            EXPECT_EQ(reported[i].second, bytes == longGame ? "" : bytes) << "block " << blockSize << " game " << i;
        }
    }
}

TEST(PgnIndex, WhatStartsAGame) {
    TempDir dir;
    const struct { const char* name; std::string text; std::vector<std::int64_t> starts; } cases[] = {
        {"empty.pgn", "", {}},
        {"first-line.pgn", Game("a"), {0}},
        {"three-blank-lines.pgn", "\n\n\n" + Game("a"), {3}},
        {"three-blank-crlf.pgn", "\r\n\r\n\r\n" + Game("a", "\r\n"), {6}},
        {"comment-before.pgn", "; comment [Event \"x\"] here\n" + Game("a"), {10, 27}},
        {"mid-line-after.pgn", Game("a") + "{ [Event \"y\"] }\n", {0}},
        {"lower-case.pgn", Game("a") + "[event \"b\"]\n", {0}},
        {"zero-byte.pgn", Game("a") + std::string(3, '\0') + "\n" + Game("b"), {0, 40}},
        {"cr-only.pgn", "\r\r" + Game("a", "\r") + Game("b", "\r"), {2, 38}},
        {"mixed.pgn", Game("a", "\r") + Game("b", "\r\n") + Game("c"), {0, 36, 77}},
    };
    for (const auto& c : cases) {
        Scanned scanned(dir.Write(c.name, c.text), 1 << 20);
        ASSERT_EQ(scanned.result, TOpenResult::Opened) << c.name;
        EXPECT_EQ(Starts(scanned.index), c.starts) << c.name;
        ExpectTiled(scanned.index, static_cast<std::int64_t>(c.text.size()));
    }
}

TEST(PgnIndex, CrLfAndLfAndCrOffsetsPointAtTheBracket) {
    TempDir dir;
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        const std::string text = std::string(eol) + Game("a", eol) + Game("b", eol);
        const std::string file = dir.Write("eol.pgn", text);
        Scanned scanned(file, 1 << 20);
        for (const TGameEntry& entry : scanned.index.Entries())
            EXPECT_EQ(text.substr(static_cast<std::size_t>(entry.StartOffset()), 7), "[Event ");
        EXPECT_EQ(scanned.index.GameTotal(), 2);
    }
}

struct TraceLog {
    std::vector<int> percents;
    std::vector<std::int64_t> entriesAtCall;
    std::vector<bool> busy;
};

TEST(PgnIndex, ProgressOnlyPastFiftyEntriesAndOnlyOnChange) {
    TempDir dir;
    // 51 games make 51 entries only when the scan is over.
    const struct { int games; std::size_t fewestCalls, mostCalls; } cases[] = {
        {50, 1, 1}, {51, 1, 1}, {52, 2, 100}, {400, 50, 101}};
    for (const auto& c : cases) {
        const int games = c.games;
        const std::string file = dir.Write("progress.pgn", Games(games));
        TPgnIndex index;
        index.BlockSize = 64;
        TraceLog log;
        index.OnPGNTrace = [&](int percent, TCancelMode& mode) {
            EXPECT_EQ(mode, TCancelMode::cmNoCancel);
            // The index reports Busy during every progress call.
            log.busy.push_back(index.Busy());
            log.percents.push_back(percent);
            log.entriesAtCall.push_back(index.GameTotal());
        };
        ASSERT_EQ(index.OpenFile(file), TOpenResult::Opened);
        EXPECT_FALSE(index.Busy());
        ASSERT_FALSE(log.percents.empty());
        EXPECT_EQ(log.percents.back(), 0);  // the end
        for (std::size_t i = 0; i + 1 < log.percents.size(); ++i) {
            EXPECT_GT(log.entriesAtCall[i], 50);
            EXPECT_TRUE(log.busy[i]);
            // Percents rise strictly, start above 0 and stay at most 100, so there are at most 100
            // progress calls plus the final 0, which bounds the 400-game case at 101.
            EXPECT_GT(log.percents[i], i == 0 ? 0 : log.percents[i - 1]);
            EXPECT_LE(log.percents[i], 100);
        }
        EXPECT_GE(log.percents.size(), c.fewestCalls) << games;
        EXPECT_LE(log.percents.size(), c.mostCalls) << games;
    }
}

TEST(PgnIndex, CancelKeepsWhatWasFoundAndReopeningRescans) {
    TempDir dir;
    const std::string text = Games(300);
    const std::string file = dir.Write("cancel.pgn", text);
    TPgnIndex index;
    index.BlockSize = 256;
    int calls = 0;
    index.OnPGNTrace = [&](int percent, TCancelMode& mode) {
        ++calls;
        // The third call cancels, provided it reports progress.
        if (percent > 0 && calls == 3) mode = TCancelMode::cmCancel;
    };
    ASSERT_EQ(index.OpenFile(file), TOpenResult::Opened);
    EXPECT_TRUE(index.ScanIncomplete());
    EXPECT_FALSE(index.Busy());
    const std::vector<std::int64_t> all = ExpectedStarts(text);
    const std::vector<std::int64_t> found = Starts(index);
    ASSERT_GT(found.size(), 50u);
    ASSERT_LT(found.size(), all.size());
    EXPECT_TRUE(std::equal(found.begin(), found.end(), all.begin()));
    // The last listed entry ends where the first unlisted game starts.
    EXPECT_EQ(index.Entries().back().EndOffset(), all[found.size()]);  // the pending game is left out
    EXPECT_EQ(index.LastGameID(), static_cast<std::int32_t>(found.size()) - 1);

    index.OnPGNTrace = nullptr;
    // After a cancel, opening the same file scans it again in full rather than returning
    // Unchanged.
    ASSERT_EQ(index.OpenFile(file), TOpenResult::Opened);
    EXPECT_FALSE(index.ScanIncomplete());
    EXPECT_EQ(Starts(index), all);
    EXPECT_EQ(index.OpenFile(file), TOpenResult::Unchanged);
    // The path is spelled differently but names the same file, and the scan is not repeated.
    EXPECT_EQ(index.OpenFile(dir.Path("./cancel.pgn")), TOpenResult::Unchanged);  // same file, other name
    EXPECT_EQ(index.GameTotal(), 300);
}

TEST(PgnIndex, OpenCreateRefuseAndClose) {
    TempDir dir;
    const std::string games = dir.Write("games.pgn", Games(3));
    const std::string text = dir.Write("notes.pgn", "just some notes\n");
    const std::string other = dir.Write("games.txt", Games(2));
    TPgnIndex index;
    std::vector<std::string> askedToCreate;
    bool allowCreate = false;
    // The handler is given create already true; it records each request and answers with
    // allowCreate.
    index.BeforeCreatePGNFile = [&](const std::string& name, bool& create) {
        EXPECT_TRUE(create);
        askedToCreate.push_back(name);
        create = allowCreate;
    };

    ASSERT_EQ(index.OpenFile(games), TOpenResult::Opened);
    EXPECT_EQ(index.OpenFile(text), TOpenResult::NotPGN);
    // A .txt file with games is told apart from one with no games; TreatAllAsPGN later opens it.
    EXPECT_EQ(index.OpenFile(other), TOpenResult::OtherFormat);
    const std::string missing = dir.Path("new.PGN");
    EXPECT_EQ(index.OpenFile(missing), TOpenResult::NotCreated);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(index.CurrentFileName(), games);  // refusals change nothing
    EXPECT_EQ(index.GameTotal(), 3);

    allowCreate = true;
    ASSERT_EQ(index.OpenFile(missing), TOpenResult::Opened);
    // The refused attempt and the allowed one each asked once, so the name appears twice.
    EXPECT_EQ(askedToCreate, (std::vector<std::string>{missing, missing}));
    EXPECT_TRUE(std::filesystem::exists(missing));
    EXPECT_EQ(index.CurrentFileName(), missing);
    EXPECT_TRUE(index.FileOpen());
    EXPECT_EQ(index.GameTotal(), 0);
    EXPECT_EQ(index.LastGameID(), -1);
    // A file in a missing folder cannot be created, and the file already open stays current.
    EXPECT_EQ(index.OpenFile(dir.Path("no-such-folder/x.pgn")), TOpenResult::OpenFailed);
    EXPECT_EQ(index.CurrentFileName(), missing);

    index.TreatAllAsPGN = true;
    ASSERT_EQ(index.OpenFile(other), TOpenResult::Opened);
    EXPECT_EQ(index.GameTotal(), 2);

    // An empty name closes the file and clears the name and the count.
    EXPECT_EQ(index.OpenFile(""), TOpenResult::Closed);
    EXPECT_FALSE(index.FileOpen());
    EXPECT_EQ(index.CurrentFileName(), "");
    EXPECT_EQ(index.GameTotal(), 0);
}

TEST(PgnIndex, TheOpenFileCanBeReadAndWritten) {
    TempDir dir;
    const std::string file = dir.Write("rw.pgn", Games(2));
    TPgnIndex index;
    ASSERT_EQ(index.OpenFile(file), TOpenResult::Opened);
    const TGameEntry second = index.Entries()[1];
    // The second game's span, read straight through File(), is exactly the text Games wrote for
    // g1.
    std::string text(static_cast<std::size_t>(second.EndOffset() - second.StartOffset()), '\0');
    index.File().seekg(second.StartOffset());
    index.File().read(text.data(), static_cast<std::streamsize>(text.size()));
    EXPECT_EQ(text, Game("g1"));
    EXPECT_FALSE(index.ReadOnly());
    index.File().seekp(0, std::ios::end);
    index.File() << "\r\n\r\n" << Game("g2");
    // The size grows by the four bytes of "\r\n\r\n" and one more game, the size of Games(3) plus
    // 4.
    EXPECT_EQ(index.FileSize(), static_cast<std::int64_t>(Games(3).size() + 4));
}

// Sparse: the holes cost no disk, but the scan reads all 4.5 GiB of them.
TEST(PgnIndex, LargeFileOffsetsBeyondFourGiB) {
    TempDir dir;
    const std::string file = dir.Path("large.pgn");
    // The starts are 0, 2,147,483,645, 4,294,967,292 and 4,831,838,208: just under 2^31, just
    // under 2^32 and past it.
    const std::vector<std::int64_t> starts = {0, (1LL << 31) - 3, (1LL << 32) - 4, (1LL << 32) + (1LL << 29)};
    {
        std::ofstream out(file, std::ios::binary);
        for (const std::int64_t start : starts) {
            // Each game is written one byte early behind an LF so that its "[Event " lands on its
            // start; the gaps between games stay zero bytes inside the previous game's span.
            out.seekp(start == 0 ? 0 : start - 1);
            out << (start == 0 ? "" : "\n") << Game(std::to_string(start));
        }
    }
    const std::int64_t size = static_cast<std::int64_t>(std::filesystem::file_size(file));
    TPgnIndex index;
    ASSERT_EQ(index.OpenFile(file), TOpenResult::Opened);
    EXPECT_EQ(Starts(index), starts);
    ExpectTiled(index, size);
    EXPECT_EQ(index.FileSize(), size);
    std::string text(7, '\0');
    index.File().seekg(starts.back());
    index.File().read(text.data(), 7);
    EXPECT_EQ(text, "[Event ");
}

}  // namespace

// Entries hold 16 bytes: starts and lengths beyond 32 bits must come back whole.
TEST(PgnIndex, EntriesKeepStartsAndLengthsBeyondFourGiB) {
    constexpr std::int64_t GiB = std::int64_t{1} << 30;
    const std::pair<std::int64_t, std::int64_t> spans[] = {
        {0, 0}, {5 * GiB, 5 * GiB + 300}, {7, 6 * GiB + 7}, {(std::int64_t{1} << 47) + 3, (std::int64_t{1} << 47) + 9 * GiB}};
    for (const auto& [start, end] : spans) {
        TGameEntry entry(42, start, end);
        EXPECT_EQ(entry.GameID, 42);
        EXPECT_EQ(entry.StartOffset(), start);
        EXPECT_EQ(entry.EndOffset(), end);
        // 3 GiB + 1 moves both ends by the same amount and pushes them further past 32 bits.
        entry.Shift(3 * GiB + 1);
        EXPECT_EQ(entry.StartOffset(), start + 3 * GiB + 1);
        EXPECT_EQ(entry.EndOffset(), end + 3 * GiB + 1);
        // Setting the end 4 GiB + 2 past the start makes a length that would not fit in 32 bits.
        entry.SetEnd(entry.StartOffset() + 4 * GiB + 2);
        EXPECT_EQ(entry.Length(), 4 * GiB + 2);
    }
}
