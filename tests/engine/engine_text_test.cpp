// The engine's output lines as the analysis window shows them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/analysis_text.h"
#include "engine/engine_name.h"
#include "engine/line_buffer.h"
#include "engine/line_parser.h"
#include "engine/system_engines.h"
#include "engine/uci.h"

namespace {

// One parser case: the raw chunk, the move number the line is renumbered from, and the exact text
// expected.
struct ParserCase {
    const char* chunk;
    int moveNumber;
    const char* shown;
};

TEST(LineParser, TurnsTheFirstLineIntoDepthValueAndRenumberedMoves) {
    // The head is depth, centipawns, then two numbers the shown text drops, then the moves: "-120"
    // shows as −1.20 with a U+2212 minus and "+7" as +0.07, and "1. e4 e5 2. Nf3" from 20 becomes
    // "20. e4 e5 21. Nf3".
    const ParserCase cases[] = {
        {"12 35 100 4000 e4 e5 Nf3 Nc6", 1, "Depth: 12  Value: +0.35\r\ne4 e5 Nf3 Nc6"},
        {"12 -120 100 4000 e4 e5", 1, "Depth: 12  Value: −1.20\r\ne4 e5"},
        {"12 +7 100 4000 e4", 1, "Depth: 12  Value: +0.07\r\ne4"},
        {"9 35 10 99 1. e4 e5 2. Nf3", 20, "Depth: 9  Value: +0.35\r\n20. e4 e5 21. Nf3"},
        {"10 -40 142 3395471 1. ... e5 2. Nf3", 7, "Depth: 10  Value: −0.40\r\n7. ... e5 8. Nf3"},
        // a score that is no whole number is left out
        {"12 35& 100 4000 e4 e5", 1, "Depth: 12  Value: \r\ne4 e5"},
        // only what follows the first tab counts, and only the first line
        {"crafty\t 11 20 5 77 d4 d5\n12 30 6 88 c4 c5\n", 1, "Depth: 11  Value: +0.20\r\nd4 d5"},
        {"  5 10 1 50 Nf3\r\n6 11 1 60 d4\r\n", 1, "Depth: 5  Value: +0.10\r\nNf3"},
        // text without a head is handed on unchanged
        {"Illegal move: uci", 1, "Illegal move: uci"},
        {"12 35 100 4000", 1, "12 35 100 4000"},
        {"stat01: 140 3338110 10 0 20 Nc6", 1, "stat01: 140 3338110 10 0 20 Nc6"},
    };
    // Streaming the chunk names the failing case in the test output.
    for (const ParserCase& c : cases) EXPECT_EQ(ParseEngineOutput(c.chunk, c.moveNumber), c.shown) << c.chunk;
}

TEST(LineParser, RawOutputShowsTheChunkUnchanged) {
    // A third argument of 1 returns the chunk as it came, the second line and newlines included.
    EXPECT_EQ(ParseEngineOutput("12 35 1 2 e4\nmore\n", 1, 1), "12 35 1 2 e4\nmore\n");
}

TEST(LineParser, RenumbersOnlyMoveNumbers) {
    // Every move number moves by the same offset, 20 minus 1, so 10 becomes 29.
    EXPECT_EQ(RenumberMoves("1. e4 e5 2. Nf3 10. Bb5", 20), "20. e4 e5 21. Nf3 29. Bb5");
    EXPECT_EQ(RenumberMoves("e4 Qd1. e5", 5), "e4 Qd1. e5");  // a digit inside a word is no move number
    // an engine that numbers from the FEN's move number keeps its numbers
    EXPECT_EQ(RenumberMoves("30. Ke2 Ke7 31. Ke3", 30), "30. Ke2 Ke7 31. Ke3");
    EXPECT_EQ(RenumberMoves("30. ... Ke7 31. Ke3", 30), "30. ... Ke7 31. Ke3");
}

TEST(EngineScore, WritesSignedPawnsAndMatesAndTurnsThemForTheOtherSide) {
    const struct {
        const char* token;
        bool negate;
        const char* text;
    } pawns[] = {
        {"-5", false, "M0.05"}, {"-5", true, "+0.05"}, {"0", true, "0.00"}, {"+123", false, "+1.23"},
        {"-100", false, "M1.00"}, {"31999", true, "M319.99"}, {"12x", false, ""}, {"", false, ""},
    };
    // The tables write the minus sign as M to stay ASCII; this turns the first M into U+2212,
    // which is enough since each text has at most one.
    const auto minus = [](const char* text) {
        std::string result = text;
        if (const std::size_t at = result.find('M'); at != std::string::npos) result.replace(at, 1, "\u2212");
        return result;
    };
    // negate flips the centipawn sign: -5 shows as −0.05 or negated +0.05, zero stays unsigned
    // either way, 31999 negated is −319.99, and a non-numeric or empty token gives an empty text.
    for (const auto& c : pawns) EXPECT_EQ(FormatScore(c.token, c.negate), minus(c.text)) << c.token;
    // Mate scores read "#5" for mate in five, with the minus after the hash when the side is
    // getting mated, and negate flips that as for pawns.
    EXPECT_EQ(UciScoreText("mate", "5"), "#5");
    EXPECT_EQ(UciScoreText("mate", "5", true), minus("#M5"));
    EXPECT_EQ(UciScoreText("mate", "-3"), minus("#M3"));
    EXPECT_EQ(UciScoreText("mate", "-3", true), "#3");
    EXPECT_EQ(UciScoreText("mate", "x"), "");
    // The view decides for a Black move only.
    const TEnginePosition black = [] {
        TEnginePosition position;
        EnginePositionFromFen("6k1/p4ppp/8/8/8/8/5PPP/3R2K1 b - - 0 31", position);
        return position;
    }();
    // UCI scores are from the side to move, here Black: the White view turns −2.50 into +2.50 and
    // the side-to-move view keeps it, and pv a7a6 is shown in SAN numbered from the FEN's move 31.
    const char* const line = "info depth 3 score cp -250 pv a7a6";
    EXPECT_EQ(UciInfoText(line, black, TScoreView::White).value_or(""), "Depth: 3  Value: +2.50\r\n31. ... a6");
    EXPECT_EQ(UciInfoText(line, black, TScoreView::SideToMove).value_or(""), minus("Depth: 3  Value: M2.50\r\n31. ... a6"));
}

// A name comes from a UCI "id name" line, trimmed, or from the quoted myname of an xboard feature
// line; near misses and an unterminated quote give none.
TEST(EngineName, ComesFromUciIdOrXboardFeature) {
    const struct {
        const char* line;
        const char* name;  // "" none
    } cases[] = {
        {"id name Stockfish 15.1", "Stockfish 15.1"},
        {"  id name  Fake Engine \r", "Fake Engine"},
        {"id author the Stockfish developers", ""},
        {"id name", ""},
        {"identity name X", ""},
        {"feature setboard=1 myname=\"GNU Chess 6.2.9\" analyze=1", "GNU Chess 6.2.9"},
        {"feature myname=\"Fairy-Max 5.0b\"", "Fairy-Max 5.0b"},
        {"feature notmyname=\"X\" myname=\"Y\"", "Y"},
        {"feature myname=\"unterminated", ""},
        {"feature done=1", ""},
        {"tellics myname=\"X\"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EngineNameInLine(c.line).value_or(""), c.name) << c.line;
}

// From the cases: stockfish in b/ beats gnuchess in a/, the earlier folder wins between equal
// names, files like phalanx or stockfish.txt do not count, and the old default is used only when
// none is found and it exists.
TEST(SystemEngines, TheDefaultIsTheFirstInstalledEngineElseTheOldFolderElseNone) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("veltrano-engines-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    // Each installed file is a minimal script; executable false leaves it owner-readable only.
    const auto install = [&root](const std::string& file, bool executable = true) {
        const std::filesystem::path path = root / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\n";
        std::filesystem::permissions(path, executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
    };
    const struct {
        std::vector<std::string> files;  // under root; the folders searched are a/ then b/
        const char* oldDefault;          // under root; "" none
        const char* chosen;              // under root; "" none: the built-in analysis
    } cases[] = {
        {{"a/gnuchess", "b/stockfish", "old/crafty"}, "old/crafty", "b/stockfish"},
        {{"a/stockfish", "b/stockfish"}, "", "a/stockfish"},
        {{"a/phalanx", "b/gnuchess"}, "", "b/gnuchess"},
        {{"a/stockfish.txt", "b/hoichess"}, "", "b/hoichess"},
        {{"a/stockfish"}, "", "a/stockfish"},
        {{"old/crafty"}, "old/crafty", "old/crafty"},
        {{"old/crafty"}, "old/missing", ""},
        {{}, "", ""},
        {{"a/unknown-engine"}, "", ""},
    };
    for (const auto& c : cases) {
        // Clearing before each case keeps one case's files out of the next.
        std::filesystem::remove_all(root);
        for (const std::string& file : c.files) install(file);
        const std::filesystem::path chosen =
            DefaultEnginePath({root / "a", root / "b", root / "missing-folder"}, *c.oldDefault ? root / c.oldDefault : "");
        EXPECT_EQ(chosen, *c.chosen ? root / c.chosen : std::filesystem::path()) << c.chosen;
    }
    // A file that cannot be run is no engine.
    std::filesystem::remove_all(root);
    // The unrunnable stockfish in a/ is passed over for gnuchess in b/.
    install("a/stockfish", false);
    install("b/gnuchess");
    EXPECT_EQ(DefaultEnginePath({root / "a", root / "b"}, ""), root / "b/gnuchess");
    std::filesystem::remove_all(root);
}

TEST(LineBuffer, HandsOutWholeLinesOnly) {
    TLineBuffer buffer;
    // A partial line is kept until its newline arrives, so "12 35 100 40" joins "00 e4 e5" into
    // one line.
    EXPECT_TRUE(buffer.Append("12 35 100 40").empty());
    EXPECT_EQ(buffer.Append("00 e4 e5\n13 40"), std::vector<std::string>{"12 35 100 4000 e4 e5"});
    EXPECT_EQ(buffer.Append(" 1 2 d4\nmove e4\n"), (std::vector<std::string>{"13 40 1 2 d4", "move e4"}));
    EXPECT_EQ(buffer.Pending(), "");
    // An embedded NUL survives, so lines are kept as byte strings and not cut at the first zero.
    EXPECT_EQ(buffer.Append(std::string("a\0b\n", 4)), std::vector<std::string>{std::string("a\0b", 3)});
}

TEST(LineBuffer, KeepsNoLineLongerThanAnyEngineLine) {
    TLineBuffer buffer;
    const std::string longest(TLineBuffer::MaxLine, 'x');
    // A line of exactly MaxLine characters is still accepted.
    EXPECT_EQ(buffer.Append(longest + "\n"), std::vector<std::string>{longest});
    EXPECT_FALSE(buffer.Overflowed());
    // An endless line, as an engine writing zeros sends it.
    const std::string chunk(1024, '\0');
    // Zeros arrive 1024 at a time with no newline: no line comes out, Pending never exceeds
    // MaxLine, and Overflowed must turn true before 1000 chunks.
    for (int i = 0; i < 1000 && !buffer.Overflowed(); ++i) {
        EXPECT_TRUE(buffer.Append(chunk).empty());
        EXPECT_LE(buffer.Pending().size(), TLineBuffer::MaxLine);
    }
    EXPECT_TRUE(buffer.Overflowed());
}

// Rook R to T, knight N to C, bishop B to A, queen Q to D, king K to R; pawn moves such as e4 stay
// as they are.
TEST(AnalysisText, TranslatesPieceLettersInOrder) {
    // R becomes T before K becomes R, so a king never turns into a rook's T.
    EXPECT_EQ(EnglishToSpanishLetters("Rf1 Nc3 Bb5 Qd1 Kg1 e4"), "Tf1 Cc3 Ab5 Dd1 Rg1 e4");
    // The other way round a king's R becomes K before a rook's T becomes R.
    EXPECT_EQ(SpanishToEnglishLetters("Cf3 Txe1 Rxe2 Dd1 Ab5 O-O e8=D+"), "Nf3 Rxe1 Kxe2 Qd1 Bb5 O-O e8=Q+");
}

TEST(AnalysisText, RemovesEngineChatter) {
    // Chatter words such as "move" and "complete." and the "<HT>" marker are cut out, leaving the
    // spaces around them.
    EXPECT_EQ(CleanEngineText("move e2e4"), " e2e4");
    EXPECT_EQ(CleanEngineText("search complete. ok"), "search  ok");
    EXPECT_EQ(CleanEngineText("x<HT>y"), "xy");
    // As these cases show, "BH" takes up to six characters before it along with it: "456789BH"
    // goes, leaving "123xyz".
    EXPECT_EQ(CleanEngineText("123456789BHxyz"), "123xyz");
    // "BH" near the start deletes from the start only
    EXPECT_EQ(CleanEngineText("abBHcd"), "cd");
    EXPECT_EQ(CleanEngineText("BH"), "");
}

TEST(AnalysisText, DepthValueLineBecomesTheTitle) {
    // The head line becomes the title unchanged, and only the moves below it get the Spanish piece
    // letters.
    const TAnalysisView view = AnalysisViewOf("Depth: 12  Value: 0.35\r\n20. e4 e5 21. Nf3 Nc6 22. Bb5");
    EXPECT_EQ(view.Title, "Depth: 12  Value: 0.35");
    EXPECT_EQ(view.Text, "20. e4 e5 21. Cf3 Cc6 22. Ab5");
    // Text with no CRLF is all title after cleaning, and the body is empty.
    const TAnalysisView plain = AnalysisViewOf("Illegal move: uci");
    EXPECT_EQ(plain.Title, "Illegal : uci");  // "move" is chatter
    EXPECT_EQ(plain.Text, "");
}

}  // namespace
