/*
 * Tests the PGN writer and the display text of TNotation. Games are loaded from PGN strings, and
 * the movetext of GetPGN is compared with expected text. The checks cover numbering after comments
 * and variations, glyph order, markers, comment breaking, FEN and SetUp tags, result tokens and
 * line ends. Other tests check that the movetext written directly equals ConvertToPgnMovetext
 * applied to the text BuildNotationText lays out in ExportMode. The remaining tests check the
 * headline and hidden moves of the display text, and carry every game of PGN files through a
 * write, read and write trip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "notation/game/notation.h"
#include "notation/game/pgn_conversion.h"
#include "notation_helpers.h"
#include "store/text/line_ends.h"

namespace {

// Puts a single tag and a blank line before the movetext, giving LoadGame a header section.
std::string Game(std::string_view movetext) { return "[Event \"x\"]\n\n" + std::string(movetext) + "\n"; }

std::string WrittenMovetext(std::string_view movetext, bool english = true) {
    TNotation notation;
    notation.English = english;
    // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
    // that returns a value. After a failed load the function still returns whatever GetPGN writes.
    EXPECT_EQ(notation.LoadGame(Game(movetext)), 0) << movetext;
    return MovetextOf(notation.GetPGN());
}

struct WriteCase {
    const char* name;
    const char* movetext;
    const char* written;
};

TEST(GetPGN, MovetextIsWrittenWithNumbersGlyphsMarkersAndVariations) {
    // Black's move is numbered with "..." after a comment on White's move or after a variation of
    // it, but not after a Black move's comment or variation. "$18" is written before "$140"
    // whatever the input order. A game comment is followed by two blanks.
    const WriteCase cases[] = {
        {"no moves", "*", "*\r\n"},
        {"the documented example; Black's move after a comment is numbered", "1. e4 {good} e5 (1... c5) 2. Nf3 $1 $14 *",
         "1.e4 {good} 1...e5 (1...c5) 2.Nf3 $1 $14 *\r\n"},
        {"after a comment in the main line and in a variation Black's move is numbered",
         "1. e4 {a} e5 2. Nf3 (2. f4 {b} exf4) Nc6 *", "1.e4 {a} 1...e5 2.Nf3 (2.f4 {b} 2...exf4) 2...Nc6 *\r\n"},
        {"a comment on a Black move leaves the next White move as it is", "1. e4 e5 {solid} 2. Nf3 *",
         "1.e4 e5 {solid} 2.Nf3 *\r\n"},
        {"an empty comment is no comment", "1. e4 {} e5 *", "1.e4 e5 *\r\n"},
        {"the numbered form after a comment reads and writes the same", "1. e4 {c} 1... e5 *", "1.e4 {c} 1...e5 *\r\n"},
        {"after a variation of a White move Black's reply is numbered", "1. e4 (1. d4) e5 2. Nf3 (2. Bc4) Nc6 *",
         "1.e4 (1.d4) 1...e5 2.Nf3 (2.Bc4) 2...Nc6 *\r\n"},
        {"after a variation of a Black move White's move is numbered as always", "1. e4 e5 (1... c5) 2. Nf3 *",
         "1.e4 e5 (1...c5) 2.Nf3 *\r\n"},
        {"deeper variations keep round brackets; the continuation line after a variation takes a blank", "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5 (2... Nf6)) d6) *",
         "1.e4 e5 (1...c5 2.Nf3 (2.c3 d5 (2...Nf6)) 2...d6) *\r\n"},
        {"markers", "1. e4 $998 e5 $999 *", "1.e4 $998 e5 $999 *\r\n"},
        {"extra and position glyphs", "1. e4 $140 $18 e5 $146 *", "1.e4 $18 $140 e5 $146 *\r\n"},
        {"a game comment", "{Opening remarks} 1. d4 *", "{Opening remarks}  1.d4 *\r\n"},
        {"joined comments are written apart", "1. d4 {a} {b} *", "1.d4 {a} {b} *\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrittenMovetext(c.movetext), c.written);
    }
}

// The movetext made while the game is laid out for export equals the conversion of the
// whole export text, whatever the game holds: glyphs, markers, comments with line ends,
// long lines, variations, letters of either language and a headline.
TEST(GetPGN, MovetextMadeOnTheWayEqualsTheConversionOfTheWholeText) {
    // Long enough to be broken over lines, and it holds a line end, brackets and a percent sign
    // inside the braces.
    const std::string longComment = "{" + std::string(40, 'x') + " " + std::string(30, 'y') + "\n" + std::string(50, 'z') + " [a] %b}";
    const std::string movetexts[] = {
        "*",
        "1. e4 {good} e5 (1... c5) 2. Nf3 $1 $14 *",
        "{Opening remarks} 1. d4 d5 2. c4 {a} {b} dxc4 $2 (2... e6 $5 3. Nc3 (3. Nf3 Nf6 $6) Nf6) 3. e4 $3 $4 *",
        "1. e4 $998 e5 $999 2. Nf3 $140 $18 Nc6 $146 $142 *",
        "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Na5 10. Bc2 c5 "
        "11. d4 Qc7 12. Nbd2 Bd7 13. Nf1 Rac8 14. Ne3 cxd4 15. cxd4 exd4 16. Nxd4 Nc6 1/2-1/2",
        "1. e4 " + longComment + " e5 " + longComment + " (1... c5 " + longComment + ") 2. Nf3 *",
        "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 ( ) 4. Ba4 *",
        "1. e4 d5 2. exd5 Qxd5 3. Nc3 Qa5 4. d4 c6 5. Nf3 Bg4 6. h3 Bxf3 7. Qxf3 e6 8. Bd2 Nf6 9. O-O-O Nbd7 "
        "10. Kb1 Be7 11. g4 O-O-O 12. g5 Nd5 13. Nxd5 cxd5 14. Bxa5 *",
    };
    for (const std::string& movetext : movetexts) {
        // Every movetext is tried in both languages, with and without the headline.
        for (const bool english : {true, false}) {
            for (const bool headline : {false, true}) {
                SCOPED_TRACE(movetext + (english ? " English" : " German") + (headline ? " with headline" : ""));
                TNotation notation;
                notation.English = english;
                notation.Ueberschrift = headline;
                ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n[White \"A\"]\n[Black \"B\"]\n\n" + movetext + "\n"), 0);
                const std::string written = MovetextOf(notation.GetPGN());
                // ExportMode is on only while the text is laid out, so the notation is back in
                // display mode afterwards.
                notation.ExportMode = true;
                notation.BuildNotationText();
                notation.ExportMode = false;
                const std::string converted = ConvertToPgnMovetext(
                    std::string_view(notation.NotationText).substr(headline ? std::size_t(notation.HeadlineLength) : 0));
                // The converted text may lack the final CR LF, so it is added before comparing.
                EXPECT_EQ(written, converted.ends_with("\r\n") ? converted : converted + "\r\n");
            }
        }
    }
}

// Comments as an edit may leave them, where the reader never would: closed early,
// holding glyphs, markers and line ends after the close, not closed at all, or with no
// braces. The movetext made on the way still equals the conversion of the whole text.
TEST(GetPGN, EditedCommentsWriteAsTheConversionOfTheWholeText) {
    const std::string comments[] = {
        "{a} !x >b\n}", "{a} {b}", "{a}}", "{unclosed", "no braces", "{a}  ", "{a} ?", "{" + std::string(150, 'w') + " " + std::string(90, 'v') + "}",
    };
    for (const std::string& comment : comments) {
        for (const bool onTheGame : {false, true}) {
            SCOPED_TRACE(comment + (onTheGame ? " before the first move" : " after the first move"));
            TNotation notation;
            ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n\n1. e4 e5 (1... c5) 2. Nf3 *\n"), 0);
            // The comment goes either on the game, before the first move, or on the first move. It
            // is set directly, bypassing the reader.
            if (onTheGame) notation.GameComment = comment;
            else notation.RootLine->First->Comment = comment;
            const std::string written = MovetextOf(notation.GetPGN());
            notation.ExportMode = true;
            notation.BuildNotationText();
            notation.ExportMode = false;
            const std::string converted = ConvertToPgnMovetext(notation.NotationText);
            EXPECT_EQ(written, converted.ends_with("\r\n") ? converted : converted + "\r\n");
        }
    }
}

// Written straight in another line end, a game is what the CR LF text gives once its
// line ends are changed: no blank left at a line's end, one line end after the last word.
TEST(GetPGN, AnyLineEndIsWrittenAsTheLineEndsOfTheCrLfText) {
    // Tabs and blanks are placed where a line break may fall, to test that no blank stays at a
    // line's end.
    const std::string tab = "{" + std::string(58, 'w') + "\t " + std::string(30, 'v') + "\t}";
    const std::string comments[] = {"", "{a}  ", "{a} \t", tab, "{" + std::string(70, 'x') + "   y}", "{unclosed  "};
    for (const std::string& comment : comments) {
        for (const bool onTheGame : {false, true}) {
            SCOPED_TRACE(comment + (onTheGame ? " before the first move" : " after the first move"));
            TNotation notation;
            ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n[Zeta \"z\"]\n\n1. e4 e5 (1... c5) 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 "
                                        "Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Na5 10. Bc2 c5 *\n"),
                      0);
            if (onTheGame) notation.GameComment = comment;
            else notation.RootLine->First->Next->Next->Next->Comment = comment;
            for (const std::string_view lineEnd : {LF, CRLF})
                EXPECT_EQ(notation.GetPGN(lineEnd), WithLineEnds(notation.GetPGN(), lineEnd));
        }
    }
}

TEST(GetPGN, AResultTagThatIsNoResultEndsTheMovetextWithAStar) {
    TNotation notation;
    // The tag holds "0-0", which is not a result.
    ASSERT_EQ(notation.LoadGame("[Event \"x\"]\n[Result \"0-0\"]\n\n1. e4 *\n"), 0);
    const std::string pgn = notation.GetPGN();
    // The tag is written as read, while the movetext ends with "*".
    EXPECT_NE(pgn.find("[Result \"0-0\"]"), std::string::npos);
    EXPECT_EQ(MovetextOf(pgn), "1.e4 *\r\n");
}

TEST(GetPGN, GermanLettersAreWrittenInEnglish) {
    const char* movetext = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. O-O Nf6 5. Re1 Qe7 6. Ba4 b5 *";
    EXPECT_EQ(WrittenMovetext(movetext, false), WrittenMovetext(movetext, true));
}

TEST(GetPGN, AStartWithBlackToMoveWritesFenSetUpAndTheEllipsis) {
    TNotation notation;
    const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 12";
    ASSERT_EQ(notation.LoadGame(GameFromFen(fen, "12... Kd7 13. e4 *")), 0);
    const std::string pgn = notation.GetPGN();
    // The FEN tag is written as read and followed by SetUp, both ending in CR LF. Move number 12
    // and Black to move give "12...".
    EXPECT_NE(pgn.find("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 12\"]\r\n[SetUp \"1\"]\r\n"), std::string::npos);
    EXPECT_EQ(MovetextOf(pgn), "12...Kd7 13.e4 *\r\n");
    // The standard start writes neither.
    ASSERT_EQ(notation.LoadGame(Game("1. e4 *")), 0);
    EXPECT_EQ(notation.GetPGN().find("[FEN"), std::string::npos);
}

// Castling rights are part of the start: fewer than the standard four, on the standard
// array or a Chess960 one, are written as they were read or set, and read back the same.
TEST(GetPGN, AStartWithOtherCastlingRightsWritesItsFenWithThoseRights) {
    // Chess960 rights are given by rook file letters, as in "Gg" and "CGcg".
    const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w K - 0 1",
        "bnrkqbrn/pppppppp/8/8/8/8/PPPPPPPP/BNRKQBRN w - - 0 1",
        "bnrkqbrn/pppppppp/8/8/8/8/PPPPPPPP/BNRKQBRN w K - 0 1",
        "bnrkqbrn/pppppppp/8/8/8/8/PPPPPPPP/BNRKQBRN w Gg - 0 1",
        "bnrkqbrn/pppppppp/8/8/8/8/PPPPPPPP/BNRKQBRN w CGcg - 0 1",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        TNotation read;
        ASSERT_EQ(read.LoadGame(GameFromFen(fen, "1. e4 *")), 0);
        EXPECT_NE(read.GetPGN().find("[FEN \"" + std::string(fen) + "\"]\r\n[SetUp \"1\"]\r\n"), std::string::npos);

        // The same start set up in the program, without a FEN tag to keep.
        TNotation set;
        // This notation gets the start only through SetStartPosition, with move number 1, so
        // GetPGN must build the FEN from the position.
        set.SetStartPosition(read.StartPosition, read.StartZug, 1);
        TNotation reread;
        ASSERT_EQ(reread.LoadGame(set.GetPGN()), 0);
        EXPECT_EQ(reread.StartPosition, read.StartPosition);
        // Only the four rights inside CastleAll are compared; other bits of the field are ignored.
        EXPECT_EQ(reread.StartZug.CastlingRights & CastleAll, read.StartZug.CastlingRights & CastleAll);
        EXPECT_NE(reread.Header.FEN, "");
    }
}

TEST(GetPGN, LongCommentsAreBrokenAtBlanksAndReadBackWhole) {
    const std::string words =
        "{This comment is much longer than sixty characters, so the writer has to break it "
        "over several lines of the PGN text without losing a single word of it.}";
    TNotation first;
    ASSERT_EQ(first.LoadGame(Game("1. e4 " + words + " e5 *")), 0);
    const std::string pgn = first.GetPGN();
    const std::string movetext = MovetextOf(pgn);
    // std::getline splits at LF and keeps the CR, so each counted length includes it.
    std::istringstream lines(movetext);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_LE(line.size(), 80u) << line;
    }
    EXPECT_GE(count, 3);
    TNotation second;
    ASSERT_EQ(second.LoadGame(pgn), 0);
    // The comment must come back character for character after being broken over lines.
    EXPECT_EQ(second.RootLine->First->Comment, words);
}

TEST(BuildNotationText, TheHeadlineNamesPlayersResultSiteAndYear) {
    TNotation notation;
    notation.Ueberschrift = true;
    ASSERT_EQ(notation.LoadGame("[Event \"?\"]\n[Site \"Lund\"]\n[Date \"1985.??.??\"]\n[White \"Alba\"]\n"
                                "[Black \"Brun\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n"),
              0);
    // The headline is "White - Black", two blanks, the result, "Site, " and the year taken from
    // the Date tag, ending with a blank.
    EXPECT_EQ(notation.NotationText.substr(0, notation.HeadlineLength), "Alba - Brun  1-0 Lund, 1985 ");
    // The display text ends with three blanks before the result, while the PGN text below uses
    // one.
    EXPECT_EQ(notation.NotationText.substr(notation.HeadlineLength), "1.e4   1-0");
    EXPECT_EQ(MovetextOf(notation.GetPGN()), "1.e4 1-0\r\n");
}

TEST(BuildNotationText, DisplayModeShowsHiddenMovesAndGlyphsBeforeTheNumber) {
    TNotation notation;
    ASSERT_EQ(notation.LoadGame(Game("1. e4 $140 e5 2. Nf3 *")), 0);
    notation.RootLine->First->Next->Hidden = true;
    // Relayout rebuilds NotationText after the flag change. The hidden Black move shows as "...".
    notation.Relayout();
    EXPECT_EQ(notation.NotationText, "|1.e4 ... 2.Nf3   *");
    // Hiding changes only the display: the PGN still writes the move and its glyph.
    EXPECT_EQ(MovetextOf(notation.GetPGN()), "1.e4 $140 e5 2.Nf3 *\r\n");
}

// Games of a PGN file, cut where a line starts with "[Event ".
std::vector<std::string> GamesOf(const std::filesystem::path& file) {
    // The file is opened in binary mode, so CR bytes stay in the lines and the games keep their
    // line ends.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> games;
    std::string line;
    while (std::getline(in, line)) {
        // rfind at position 0 is a prefix test. Lines before the first "[Event " line still start
        // a game.
        if (line.rfind("[Event ", 0) == 0 || games.empty()) games.emplace_back();
        games.back() += line + "\n";
    }
    return games;
}

// Writing, reading into another notation and writing again gives the same text, and the
// main line survives the trip.
void ExpectRoundTrip(const std::filesystem::path& file) {
    // Both notations are reused across games, each load replacing the game before it.
    TNotation original, copy;
    int number = 0;
    for (const std::string& text : GamesOf(file)) {
        ++number;
        if (original.LoadGame(text) != 0) continue;  // a game the reader rejects has nothing to keep
        const std::string written = original.GetPGN();
        // The text written from the first notation must load without error.
        ASSERT_EQ(copy.LoadGame(written), 0) << file << " game " << number;
        EXPECT_EQ(MainLine(copy), MainLine(original)) << file << " game " << number;
        // Writing the reloaded game must give the same text again.
        EXPECT_EQ(copy.GetPGN(), written) << file << " game " << number;
    }
}

TEST(RoundTrip, EveryGameOfTheBundledSample) {
    // The sample file is found relative to the fixtures directory given by VELTRANO_FIXTURES.
    const std::filesystem::path sample = std::filesystem::path(VELTRANO_FIXTURES) / ".." / ".." / "data" / "sample.pgn";
    ASSERT_TRUE(std::filesystem::exists(sample));
    TNotation notation;
    // Every sample game must load before the trip is checked; ExpectRoundTrip alone would silently
    // skip rejected games.
    for (const std::string& text : GamesOf(sample)) EXPECT_EQ(notation.LoadGame(text), 0) << text.substr(0, 60);
    ExpectRoundTrip(sample);
}

TEST(RoundTrip, EveryGameOfTheSharedData) {
    const std::filesystem::path data = VELTRANO_SHARED_DATA;
    // The test is skipped, not failed, when the shared data directory is absent.
    if (!std::filesystem::is_directory(data)) GTEST_SKIP() << "no shared data at " << data;
    // Searches all subdirectories and checks only files with the ".pgn" extension.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.path().extension() == ".pgn") ExpectRoundTrip(entry.path());
}

}  // namespace
