// The engine's output lines as the analysis window shows them.
#include <gtest/gtest.h>

#include "engine/analysis_text.h"
#include "engine/line_buffer.h"
#include "engine/line_parser.h"

namespace {

struct ParserCase {
    const char* chunk;
    int moveNumber;
    const char* shown;
};

TEST(LineParser, TurnsTheFirstLineIntoDepthValueAndRenumberedMoves) {
    const ParserCase cases[] = {
        {"12 35 100 4000 e4 e5 Nf3 Nc6", 1, "Depth: 12  Value: 0.35\r\ne4 e5 Nf3 Nc6"},
        {"12 -120 100 4000 e4 e5", 1, "Depth: 12  Value: -1.20\r\ne4 e5"},
        {"12 +7 100 4000 e4", 1, "Depth: 12  Value: 0.07\r\ne4"},
        {"9 35 10 99 1. e4 e5 2. Nf3", 20, "Depth: 9  Value: 0.35\r\n20. e4 e5 21. Nf3"},
        {"10 -40 142 3395471 1. ... e5 2. Nf3", 7, "Depth: 10  Value: -0.40\r\n7. ... e5 8. Nf3"},
        // a score that is no whole number is left out
        {"12 35& 100 4000 e4 e5", 1, "Depth: 12  Value: \r\ne4 e5"},
        // only what follows the first tab counts, and only the first line
        {"crafty\t 11 20 5 77 d4 d5\n12 30 6 88 c4 c5\n", 1, "Depth: 11  Value: 0.20\r\nd4 d5"},
        {"  5 10 1 50 Nf3\r\n6 11 1 60 d4\r\n", 1, "Depth: 5  Value: 0.10\r\nNf3"},
        // text without a head is handed on unchanged
        {"Illegal move: uci", 1, "Illegal move: uci"},
        {"12 35 100 4000", 1, "12 35 100 4000"},
        {"stat01: 140 3338110 10 0 20 Nc6", 1, "stat01: 140 3338110 10 0 20 Nc6"},
    };
    for (const ParserCase& c : cases) EXPECT_EQ(ParseEngineOutput(c.chunk, c.moveNumber), c.shown) << c.chunk;
}

TEST(LineParser, RawOutputShowsTheChunkUnchanged) {
    EXPECT_EQ(ParseEngineOutput("12 35 1 2 e4\nmore\n", 1, 1), "12 35 1 2 e4\nmore\n");
}

TEST(LineParser, RenumbersOnlyMoveNumbers) {
    EXPECT_EQ(RenumberMoves("1. e4 e5 2. Nf3 10. Bb5", 20), "20. e4 e5 21. Nf3 29. Bb5");
    EXPECT_EQ(RenumberMoves("e4 Qd1. e5", 5), "e4 Qd1. e5");  // a digit inside a word is no move number
    // an engine that numbers from the FEN's move number keeps its numbers
    EXPECT_EQ(RenumberMoves("30. Ke2 Ke7 31. Ke3", 30), "30. Ke2 Ke7 31. Ke3");
    EXPECT_EQ(RenumberMoves("30. ... Ke7 31. Ke3", 30), "30. ... Ke7 31. Ke3");
    EXPECT_EQ(FormatScore("-5"), "-0.05");
    EXPECT_EQ(FormatScore("12x"), "");
}

TEST(LineBuffer, HandsOutWholeLinesOnly) {
    TLineBuffer buffer;
    EXPECT_TRUE(buffer.Append("12 35 100 40").empty());
    EXPECT_EQ(buffer.Append("00 e4 e5\n13 40"), std::vector<std::string>{"12 35 100 4000 e4 e5"});
    EXPECT_EQ(buffer.Append(" 1 2 d4\nmove e4\n"), (std::vector<std::string>{"13 40 1 2 d4", "move e4"}));
    EXPECT_EQ(buffer.Pending(), "");
    EXPECT_EQ(buffer.Append(std::string("a\0b\n", 4)), std::vector<std::string>{std::string("a\0b", 3)});
}

TEST(LineBuffer, KeepsNoLineLongerThanAnyEngineLine) {
    TLineBuffer buffer;
    const std::string longest(TLineBuffer::MaxLine, 'x');
    EXPECT_EQ(buffer.Append(longest + "\n"), std::vector<std::string>{longest});
    EXPECT_FALSE(buffer.Overflowed());
    // An endless line, as an engine writing zeros sends it.
    const std::string chunk(1024, '\0');
    for (int i = 0; i < 1000 && !buffer.Overflowed(); ++i) {
        EXPECT_TRUE(buffer.Append(chunk).empty());
        EXPECT_LE(buffer.Pending().size(), TLineBuffer::MaxLine);
    }
    EXPECT_TRUE(buffer.Overflowed());
}

TEST(AnalysisText, TranslatesPieceLettersInOrder) {
    // R becomes T before K becomes R, so a king never turns into a rook's T.
    EXPECT_EQ(EnglishToSpanishLetters("Rf1 Nc3 Bb5 Qd1 Kg1 e4"), "Tf1 Cc3 Ab5 Dd1 Rg1 e4");
    // The other way round a king's R becomes K before a rook's T becomes R.
    EXPECT_EQ(SpanishToEnglishLetters("Cf3 Txe1 Rxe2 Dd1 Ab5 O-O e8=D+"), "Nf3 Rxe1 Kxe2 Qd1 Bb5 O-O e8=Q+");
}

TEST(AnalysisText, RemovesEngineChatter) {
    EXPECT_EQ(CleanEngineText("move e2e4"), " e2e4");
    EXPECT_EQ(CleanEngineText("search complete. ok"), "search  ok");
    EXPECT_EQ(CleanEngineText("x<HT>y"), "xy");
    EXPECT_EQ(CleanEngineText("123456789BHxyz"), "123xyz");
    // "BH" near the start deletes from the start only
    EXPECT_EQ(CleanEngineText("abBHcd"), "cd");
    EXPECT_EQ(CleanEngineText("BH"), "");
}

TEST(AnalysisText, DepthValueLineBecomesTheTitle) {
    const TAnalysisView view = AnalysisViewOf("Depth: 12  Value: 0.35\r\n20. e4 e5 21. Nf3 Nc6 22. Bb5");
    EXPECT_EQ(view.Title, "Depth: 12  Value: 0.35");
    EXPECT_EQ(view.Text, "20. e4 e5 21. Cf3 Cc6 22. Ab5");
    const TAnalysisView plain = AnalysisViewOf("Illegal move: uci");
    EXPECT_EQ(plain.Title, "Illegal : uci");  // "move" is chatter
    EXPECT_EQ(plain.Text, "");
}

}  // namespace
