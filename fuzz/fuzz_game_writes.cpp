// libFuzzer target: a fuzzed game text appended, inserted or replaced in a small PGN file
// with LF line ends and in its twin with CR line ends (first byte: which write and where).
// A write either is refused and leaves the file as it was, or leaves every other game in
// place byte for byte beside the one new game, written with the file's line ends.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "store/list/game_list.h"
#include "store/text/line_ends.h"
#include "store/text/single_game.h"
#include "store/text/text_trim.h"
#include "tests/support/game_texts.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/dev/shm/veltrano-fuzz-writes-XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp");
    }();
    return folder;
}

const std::vector<std::string> Games = {
    "[Event \"a\"]\n\n1. e4 e5 *",
    "[Event \"b\"]\n[White \"w\"]\n\n1. d4 {a comment long enough to matter} d5 *",
    "[Event \"c\"]\n\n1. c4 *",
};

std::string ReadAll(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The games of the file with every line end written as lineEnd: the file's own line
// ends (LF, or a lone CR) are what a written game takes.
std::vector<std::string> GamesWith(std::string_view lineEnd, std::size_t count) {
    std::vector<std::string> games;
    for (std::size_t n = 0; n < count; ++n) {
        const std::string game = WithLineEnds(Games[n], lineEnd);
        games.push_back(game.substr(0, game.size() - lineEnd.size()));
    }
    return games;
}

// One write of text into a file whose lines end in lineEnd.
void CheckWrite(std::uint8_t choice, const std::string& text, std::string_view lineEnd) {
    const std::string fileName = Folder() + "/games.pgn";
    const std::size_t count = 1 + choice % 3;  // one to three games in the file
    std::vector<std::string> expected = GamesWith(lineEnd, count);
    std::string content;
    for (const std::string& game : expected) content += (content.empty() ? "" : "\r\n\r\n") + game;
    if (lineEnd == CR) std::replace(content.begin(), content.end(), '\n', '\r');
    std::ofstream(fileName, std::ios::binary | std::ios::trunc) << content;
    const int write = (choice >> 2) % 3;
    const std::int64_t row = (choice >> 4) % count;

    TGameList list;
    if (list.OpenFile(fileName) != TOpenResult::Opened) std::abort();
    std::int32_t id = std::int32_t(row);
    const bool written = write == 0   ? list.AppendGame(id, text)
                         : write == 1 ? list.InsertGame(row, id, text)
                                      : list.ReplaceGame(id, text);
    std::string game, why;
    const bool oneGame = PrepareSingleGame(text, game, why);
    if (written != oneGame) std::abort();
    if (!written) {
        if (ReadAll(fileName) != content) std::abort();
        return;
    }
    game = std::string(TrimBlanks(WithLineEnds(game, lineEnd)));
    if (write == 0) expected.push_back(game);
    if (write == 1) expected.insert(expected.begin() + row, game);
    if (write == 2) expected[std::size_t(row)] = game;
    if (GameTextsOf(fileName) != expected) std::abort();
}

}  // namespace

// Every input is written into a file with LF line ends and into its twin whose lines end
// in a lone CR (first byte: which write and where).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckWrite(data[0], text, LF);
    CheckWrite(data[0], text, CR);
    return 0;
}
