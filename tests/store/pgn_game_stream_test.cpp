// Streaming a file's games gives the games a scan lists, numbered alike and with the text
// a list reads for each, whatever the block size (starts and games across block edges),
// and leaves out the text of a game longer than the limit while going on after it.
#include <gtest/gtest.h>

#include "store/index/pgn_index.h"
#include "store/text/pgn_game_stream.h"
#include "store/text/text_trim.h"
#include "test_files.h"

namespace {

using namespace std::string_literals;

// Two tags, a blank line, the moves and a blank line, each ended with eol.
std::string Game(const std::string& event, const std::string& moves, const std::string& eol = "\n") {
    return "[Event \"" + event + "\"]" + eol + "[Site \"?\"]" + eol + eol + moves + eol + eol;
}

struct TStreamed {
    std::vector<std::int64_t> entries, ends;
    std::vector<std::string> texts;
};

// Every visited game is recorded; the visitor returns false on the entry equal to stopAfter, and
// the default -1 never matches because entries count from 0.
TStreamed Stream(const std::string& file, std::int64_t limit, std::size_t blockSize, std::int64_t stopAfter = -1) {
    TStreamed streamed;
    std::string error;
    StreamPgnGames(file, [&](const TStreamedGame& game) {
        streamed.entries.push_back(game.entry);
        streamed.ends.push_back(game.endOffset);
        streamed.texts.emplace_back(game.text);
        return game.entry != stopAfter;
    }, error, limit, blockSize);
    return streamed;
}

TEST(PgnGameStream, GivesTheScansGamesWithTheirTextsAcrossBlockEdges) {
    TempDir dir;
    const std::string longMoves = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 *";
    const std::string text = "junk before\n" + Game("a", "1. e4 *") + "{ [Event \"inside\"] }\n" +
                             Game("long", longMoves) + Game("c", "1. d4 *", "\r\n") + Game("d", "1. c4 *", "\r") +
                             Game("last", "1. Nf3 *") + "\0\0\0"s;
    const std::string file = dir.Write("games.pgn", text);
    TPgnIndex scan;
    ASSERT_EQ(scan.OpenFile(file), TOpenResult::Opened);
    const std::vector<TGameEntry>& entries = scan.Entries();
    ASSERT_EQ(entries.size(), 5u);
    struct TCase {
        std::int64_t limit;
        std::size_t blockSize;
    };
    // Blocks of 16 and 37 bytes put starts and games across block edges. With limit 60, only
    // "long" goes over: game "a" with the comment after it is 33 + 21 = 54 bytes.
    for (const TCase c : {TCase{GameSizeLimit, 1 << 20}, TCase{GameSizeLimit, 16}, TCase{GameSizeLimit, 37},
                          TCase{60, 16}, TCase{60, 1 << 20}}) {
        const TStreamed streamed = Stream(file, c.limit, c.blockSize);
        ASSERT_EQ(streamed.entries.size(), entries.size()) << c.limit << " " << c.blockSize;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TGameEntry& entry = entries[i];
            const bool held = entry.Length() <= c.limit;
            // The expected text is the scan's span for the game with its padding trimmed, such as
            // the trailing NULs, or empty when the span is over the limit.
            const std::string expected(held ? TrimPadding(std::string_view(text).substr(
                                                  std::size_t(entry.StartOffset()), std::size_t(entry.Length())))
                                            : std::string_view());
            EXPECT_EQ(streamed.entries[i], std::int64_t(i));
            EXPECT_EQ(streamed.ends[i], entry.EndOffset()) << "game " << i << ", block " << c.blockSize;
            EXPECT_EQ(streamed.texts[i], expected) << "game " << i << ", block " << c.blockSize;
        }
    }
    // A visit that says stop ends the reading there.
    EXPECT_EQ(Stream(file, GameSizeLimit, 16, 1).entries.size(), 2u);
}

TEST(PgnGameStream, AFileThatCannotBeReadIsReported) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(StreamPgnGames(dir.Path("missing.pgn"), [](const TStreamedGame&) { return true; }, error));
    EXPECT_FALSE(error.empty());
    // An empty file reads without error, and the visitor is never called.
    const std::string empty = dir.Write("empty.pgn", "");
    error.clear();
    int games = 0;
    EXPECT_TRUE(StreamPgnGames(empty, [&](const TStreamedGame&) { return ++games > 0; }, error));
    EXPECT_EQ(games, 0);
}

}  // namespace
