/*
 * Checks three line-end helpers. WithLineEnds turns each CR, LF or CR LF into the given line end,
 * drops spaces and tabs just before each one, and ends the text with one. AppendWithLineEnds does
 * the same onto a buffer it is given. FileLineEnd reports the first line end an open file holds,
 * or the fallback passed in when there is none.
 */
#include "store/text/line_ends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "store/files/binary_file.h"
#include "test_files.h"

TEST(LineEnds, EveryLineEndBecomesTheFilesOwnWithoutBlanksBeforeIt) {
    struct Case {
        std::string_view text, lineEnd, written;
    };
    // An empty text still comes out as one line end, and a line of blanks alone shrinks to just
    // its line end.
    const Case cases[] = {
        {"", LF, "\n"},
        {"1-0", LF, "1-0\n"},
        {"a\r\nb\rc\nd", LF, "a\nb\nc\nd\n"},
        {"a\nb\r\n", CRLF, "a\r\nb\r\n"},
        {"a \t\r\nb  \n\n", LF, "a\nb\n\n"},
        {"O-O   *   ", CRLF, "O-O   *\r\n"},
        {"x\r", CRLF, "x\r\n"},
        {"  \r\n", LF, "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithLineEnds(c.text, c.lineEnd), c.written) << c.text;
}

TEST(LineEnds, AppendingLeavesWhatTheBufferHeld) {
    std::string out = "kept  ";
    AppendWithLineEnds(out, " \nb\r\n", LF);
    EXPECT_EQ(out, "kept  \nb\n");
}

// The file's first line end decides, also when it is a lone CR or a CR LF split by the
// read block's edge.
TEST(LineEnds, TheFilesLineEndIsItsFirstOne) {
    TempDir dir;
    // The CR or LF after these bytes lands at offset 4095, the last byte of the first 4096, and
    // whatever follows it lands at offset 4096.
    const std::string before(4095, 'x');
    const struct {
        std::string content;
        std::string_view lineEnd;
    } cases[] = {
        {"", CRLF},
        {"no line end", CRLF},
        {"a\nb\r\n", LF},
        {"a\r\nb\n", CRLF},
        {"a\rb\r\n", CR},
        {"a\r", CR},
        {"\r", CR},
        {before + "\r\n", CRLF},
        {before + "\rx", CR},
        {before + "x\n", LF},
    };
    for (const auto& c : cases) {
        TBinaryFile file;
        ASSERT_TRUE(file.Open(dir.Write("ends.pgn", c.content), TBinaryFile::Mode::ReadOnly));
        // The failure message shows only the tail of the content, because the long cases would
        // flood it.
        EXPECT_EQ(FileLineEnd(file, CRLF), c.lineEnd) << c.content.substr(std::min<std::size_t>(c.content.size(), 4090));
    }
}
