#include <gtest/gtest.h>

#include "notation/game/pgn_conversion.h"

namespace {

TEST(PgnConversion, GlyphsLettersBracketsAndMarkersBecomePgn) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.e4! e5? *", "1.e4 $1 e5 $2 *"},
        {"1.e4!! e5?? 2.Nf3!? Nc6?! *", "1.e4 $3 e5 $4 2.Nf3 $5 Nc6 $6 *"},
        {"1.Sf3 Lc5 2.Dd1 Te8 *", "1.Nf3 Bc5 2.Qd1 Re8 *"},
        {"1.e4 [1.d4 (1.c4)] *", "1.e4 (1.d4 (1.c4)) *"},
        {">1.e4< e5 *", "1.e4 $998 $999 e5 *"},
        {"1.e4m e5 *", "1.e4 $14 e5 *"},         // glyph of position NAG 14
        {"1.e4 e5m", "1.e4 e5m"},                 // a glyph standing last stays as it is
        {"1.e4 {Dame  und   Turm!} e5 *", "1.e4 {Dame und Turm!} e5 *"},  // comments keep letters and glyphs
    };
    for (const auto& [text, pgn] : cases) EXPECT_EQ(ConvertToPgnMovetext(text), pgn) << text;
}

TEST(PgnConversion, LinesEndAtTheFirstBlankAfterSeventyCharactersOrSixtyInAComment) {
    std::string moves;
    for (int n = 1; n <= 20; ++n) moves += std::to_string(n) + ".a3 a6 ";
    const std::string pgn = ConvertToPgnMovetext(moves + "*");
    const std::size_t firstBreak = pgn.find("\r\n");
    ASSERT_NE(firstBreak, std::string::npos);
    EXPECT_GT(firstBreak, 70u);
    EXPECT_LT(firstBreak, 80u);
    EXPECT_EQ(pgn[firstBreak - 1], moves[firstBreak - 1]);

    const std::string comment = "{" + std::string(70, 'x') + " tail}";
    const std::string converted = ConvertToPgnMovetext("1.e4 " + comment + " *");
    EXPECT_EQ(converted, "1.e4 {" + std::string(70, 'x') + "\r\ntail} *");
    // No line may start with "%": it would be read as an escape line and dropped.
    const std::string percent = "{" + std::string(70, 'x') + " %tail}";
    EXPECT_EQ(ConvertToPgnMovetext("1.e4 " + percent + " *"), "1.e4 " + percent + "\r\n*");
    // Control characters of a comment are kept as they are, none of them ends a line.
    EXPECT_EQ(ConvertToPgnMovetext("1.e4 {a\x01b} *"), "1.e4 {a\x01b} *");
    // Runs of blanks anywhere in a long comment, also across eight-byte steps, become one
    // blank; a line still breaks at the first blank after sixty characters.
    const std::pair<const char*, const char*> stretches[] = {
        {"1.e4 {abcdefg  hijklmn opqrstu  vwxyz12 34567890 abcdefgh ijklmnop qrstuvwx yz}",
         "1.e4 {abcdefg hijklmn opqrstu vwxyz12 34567890 abcdefgh ijklmnop\r\nqrstuvwx yz}"},
        {"1.e4 {abcdefg       h ijklmnop qrstuvw xyz01234 5678901 23456789 01234567 89}",
         "1.e4 {abcdefg h ijklmnop qrstuvw xyz01234 5678901 23456789 01234567\r\n89}"},
        {"1.e4 {a\tbcdefgh ijklmnop qrstuvwx yzabcdef ghijklmn opqrstuv wxyzabcd efgh ijkl}",
         "1.e4 {a\tbcdefgh ijklmnop qrstuvwx yzabcdef ghijklmn opqrstuv wxyzabcd\r\nefgh ijkl}"},
    };
    for (const auto& [text, pgn] : stretches) EXPECT_EQ(ConvertToPgnMovetext(text), pgn) << text;
    // Words of eight and more, a tab inside one: copied whole; a line end joins its words.
    EXPECT_EQ(ConvertToPgnMovetext("1.e4 {abcdefg\thijklmnop qrstuvwx\nyz12345678} *"),
              "1.e4 {abcdefg\thijklmnop qrstuvwxyz12345678} *");
}

}  // namespace
