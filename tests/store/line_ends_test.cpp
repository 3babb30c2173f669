#include "store/line_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(LineEnds, EveryLineEndBecomesTheFilesOwnWithoutBlanksBeforeIt) {
    struct Case {
        std::string_view text, lineEnd, written;
    };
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
