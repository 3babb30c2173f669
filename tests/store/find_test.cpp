// The header search: a table of criteria against a small fixture of games in mixed
// scripts and encodings, answered by hand; the direct matcher and the header index must
// give the same answers. Invalid criteria are refused with a message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/find/find_criteria.h"
#include "store/find/header_index.h"
#include "store/find/header_matcher.h"
#include "store/find/movetext_facts.h"
#include "store/find/name_folding.h"
#include "store/list/game_list.h"
#include "store/tags/tag_section_reader.h"

namespace {

// The fixture's games, by 1-based number:
// 1 Carlsen, Magnus - Caruana, Fabiano  Norway Chess 2019.06.04 1/2 B90 2875/2819, comment, 2 moves
// 2 Dvořák, Jan (UTF-8) - Carlsen, Magnus  Open "Prague" 2019.??.?? 0-1 B99 2400/2860, variation, 3 plies
// 3 Müller, Jörg - Öztürk, Ali (Latin-1)  Bundesliga 2018.12.31 1-0 C42, no Elo, 3 moves
// 4 Иванов, Иван - Carlsen, M.  Moscow Open 2020.??.?? * A00 2500/-, annotator Anand, 1 ply
// 5 Back\slash, Bob - Dvorak, Jan  Club ????.??.?? 1-0, no ECO, ; comment, 40 moves
struct TFixture {
    // Game texts in the fixture's entry order, so game n of the table above is texts[n - 1].
    std::vector<std::string> texts;
    // Built from the same texts in the same order, so index entry i is the game in texts[i].
    THeaderIndex index;

    // If the fixture fails to open, the list has no entries and texts stays empty; the size check
    // at the start of the table test then stops that test.
    TFixture() {
        TGameList list;
        list.SetReadingOnly(true);
        EXPECT_EQ(list.OpenFile(VELTRANO_FIXTURES "/find_headers_mixed_scripts.pgn"), TOpenResult::Opened);
        for (std::int64_t entry = 0; entry < list.EntryCount(); ++entry) {
            std::int32_t id = -1;
            std::string text;
            // The id and the call's result are not used; only the full game text matters, both for
            // the direct matcher and for the index.
            list.GetGame(entry, id, text);
            texts.push_back(text);
            index.AddGame(text);
        }
    }

    // The reference answer: each text's tags are read into a fresh header and its movetext facts
    // are worked out, then the matcher is asked. The 1-based numbers of the matches come back in
    // file order.
    std::vector<int> Direct(const TFindCriteria& criteria) const {
        const THeaderMatcher matcher(criteria);
        std::vector<int> found;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            TEventData header;
            ReadRowTags(texts[i], true, header);
            // The 1-based number is what the table lists: a match on texts[0] is reported as game
            // 1.
            if (matcher.Matches(header, MoveTextFactsOf(texts[i]))) found.push_back(int(i + 1));
        }
        return found;
    }

    // Search gives 0-based entries; adding one puts them in the table's numbering. The test
    // compares them with ascending lists, so the index must report the games in entry order.
    std::vector<int> Indexed(const TFindCriteria& criteria) const {
        std::vector<int> found;
        for (const std::int64_t entry : index.Search(criteria)) found.push_back(int(entry + 1));
        return found;
    }
};

using TSet = std::function<void(TFindCriteria&)>;

TEST(FindHeaders, ATableOfCriteriaFindsTheGamesCheckedByHand) {
    const TFixture fixture;
    ASSERT_EQ(fixture.texts.size(), 5u);
    // A date that fails to parse is reported through EXPECT_EQ, but whatever ParseFindDate left in
    // d is still returned, so the case runs on.
    const auto date = [](const char* text) {
        TFindDate d;
        EXPECT_EQ(ParseFindDate(text, d), "") << text;
        return d;
    };
    // Each case starts from a default-constructed TFindCriteria and sets only what it names. The
    // expected games were checked against the fixture list above.
    const struct {
        const char* what;
        TSet set;
        std::vector<int> games;
    } cases[] = {
        {"nothing asked: every game", [](TFindCriteria&) {}, {1, 2, 3, 4, 5}},
        {"player in any case, either colour", [](TFindCriteria& c) { c.Player = "CARLSEN"; }, {1, 2, 4}},
        {"player with Black", [](TFindCriteria& c) { c.Player = "carlsen"; c.PlayerColour = TPlayerColour::Black; }, {2, 4}},
        {"player with White", [](TFindCriteria& c) { c.Player = "carlsen"; c.PlayerColour = TPlayerColour::White; }, {1}},
        {"UTF-8 pattern, Latin-1 name", [](TFindCriteria& c) { c.White = "müller"; }, {3}},
        {"upper-case Latin-1 name", [](TFindCriteria& c) { c.Black = "ÖZTÜRK"; }, {3}},
        {"Cyrillic case", [](TFindCriteria& c) { c.White = "ИВАНОВ"; }, {4}},
        {"accents count by default", [](TFindCriteria& c) { c.White = "dvorak"; }, {}},
        {"accented pattern, own name only", [](TFindCriteria& c) { c.Player = "Dvořák"; }, {2}},
        {"accents ignored both ways", [](TFindCriteria& c) { c.Player = "DVOŘÁK"; c.IgnoreAccents = true; }, {2, 5}},
        {"accents ignored in a Latin-1 name", [](TFindCriteria& c) { c.White = "muller, jorg"; c.IgnoreAccents = true; }, {3}},
        {"escaped quotes in a value", [](TFindCriteria& c) { c.Event = "\"prague\""; }, {2}},
        {"escaped backslash in a value", [](TFindCriteria& c) { c.White = "back\\slash"; }, {5}},
        {"whole name: part is not enough", [](TFindCriteria& c) { c.White = "Carlsen"; c.Exact = true; }, {}},
        {"whole name in any case", [](TFindCriteria& c) { c.Player = "carlsen, magnus"; c.Exact = true; }, {1, 2}},
        {"site and annotator", [](TFindCriteria& c) { c.Site = "KÖLN"; }, {3}},
        {"annotator", [](TFindCriteria& c) { c.Annotator = "anand"; }, {4}},
        {"round as text", [](TFindCriteria& c) { c.Round = "1.2"; }, {2}},
        {"a year, partial dates inside it", [&](TFindCriteria& c) { c.DateFrom = date("2019"); c.DateTo = date("2019"); }, {1, 2}},
        {"from a month: an unknown month is before it", [&](TFindCriteria& c) { c.DateFrom = date("2019.05"); }, {1, 4}},
        {"up to a year's end", [&](TFindCriteria& c) { c.DateTo = date("2018"); }, {3}},
        {"one day", [&](TFindCriteria& c) { c.DateFrom = c.DateTo = date("2019.06.04"); }, {1}},
        {"decisive or unfinished", [](TFindCriteria& c) { ParseResults("1-0,*", c.Results); }, {3, 4, 5}},
        {"draws written 1/2", [](TFindCriteria& c) { ParseResults("1/2", c.Results); }, {1}},
        {"ECO range", [](TFindCriteria& c) { ParseEcoRange("B90..B99", c.EcoFrom, c.EcoTo); }, {1, 2}},
        {"one ECO code", [](TFindCriteria& c) { ParseEcoRange("A00", c.EcoFrom, c.EcoTo); }, {4}},
        {"White's Elo", [](TFindCriteria& c) { c.WhiteElo.min = 2800; }, {1}},
        {"both Elos at least", [](TFindCriteria& c) { c.WhiteElo.min = c.BlackElo.min = 2400; }, {1, 2}},
        {"Black's Elo at most: a missing Elo is outside", [](TFindCriteria& c) { c.BlackElo.max = 2850; }, {1}},
        {"average Elo needs both", [](TFindCriteria& c) { c.AverageElo.min = 2600; }, {1, 2}},
        {"long games", [](TFindCriteria& c) { c.Moves.min = 40; }, {5}},
        {"short games, plies rounded up", [](TFindCriteria& c) { c.Moves.max = 2; }, {1, 2, 4}},
        {"with comments", [](TFindCriteria& c) { c.Comments = TPresence::With; }, {1, 5}},
        {"without comments", [](TFindCriteria& c) { c.Comments = TPresence::Without; }, {2, 3, 4}},
        {"with variations", [](TFindCriteria& c) { c.Variations = TPresence::With; }, {2}},
        {"all combined", [&](TFindCriteria& c) {
             // Worked through: the player leaves 1, 2 and 4. The ECO range B90..B99 drops 4 (A00).
             // The year 2019 keeps 1 and 2, and "without variations" drops 2, which has one. Only
             // game 1 is left.
             c.Player = "carlsen";
             ParseEcoRange("B90..B99", c.EcoFrom, c.EcoTo);
             c.DateFrom = c.DateTo = date("2019");
             c.Variations = TPresence::Without;
         }, {1}},
    };
    for (const auto& c : cases) {
        TFindCriteria criteria;
        c.set(criteria);
        // ASSERT stops the loop at the first case whose criteria the validator refuses, since its
        // results would mean nothing.
        ASSERT_EQ(FindCriteriaError(criteria), "") << c.what;
        EXPECT_EQ(fixture.Direct(criteria), c.games) << c.what;
        // Both paths must give the same list in the same order as the hand-checked answer.
        EXPECT_EQ(fixture.Indexed(criteria), c.games) << c.what << " (index)";
    }
}

TEST(FindHeaders, InvalidCriteriaAreRefusedWithAMessage) {
    // These are shared outputs for the parsers below; only the messages the parsers return are
    // checked, not what they write.
    TFindDate date;
    int from = 0, to = 0;
    unsigned results = 0;
    // Each parser runs when the array is built, and its returned message becomes the why field.
    const struct {
        std::string why;
        std::string part;
    } cases[] = {
        {ParseFindDate("2019.13", date), "no month 13"},
        {ParseFindDate("2019.02.32", date), "no day 32"},
        {ParseFindDate("19x9", date), "not of the form"},
        {ParseFindDate("", date), "not of the form"},
        {ParseFindDate("2019.01.01.01", date), "more than three parts"},
        {ParseEcoRange("Z99", from, to), "\"Z99\" is not one of A00 to E99"},
        {ParseEcoRange("B9", from, to), "not one of A00"},
        {ParseEcoRange("B99..B90", from, to), "is empty"},
        {ParseResults("1-0,2-0", results), "\"2-0\" is not one of"},
    };
    // A message passes if it contains the expected phrase anywhere, so the wording around it may
    // change.
    for (const auto& c : cases) EXPECT_NE(c.why.find(c.part), std::string::npos) << c.why;

    // These fields are set directly, past the parsers, so only FindCriteriaError can catch them.
    // An example is AverageElo with its minimum 2600 above its maximum 2500.
    const struct {
        TSet set;
        std::string part;
    } records[] = {
        {[](TFindCriteria& c) { c.WhiteElo.min = -5; }, "White's Elo -5 is not between 0 and 4000"},
        {[](TFindCriteria& c) { c.AverageElo = {2600, 2500}; }, "empty range"},
        {[](TFindCriteria& c) { c.Moves.max = 5000; }, "not between 0 and 1000"},
        {[](TFindCriteria& c) { c.DateFrom = {2020, 0, 0}; c.DateTo = {2019, 0, 0}; }, "ends before it starts"},
        {[](TFindCriteria& c) { c.DateFrom = {2019, 13, 0}; }, "no month 13"},
        {[](TFindCriteria& c) { c.EcoFrom = c.EcoTo = 500; }, "A00 to E99"},
    };
    for (const auto& r : records) {
        TFindCriteria criteria;
        r.set(criteria);
        // FindCriteriaError is called a second time only to print the message when the check
        // fails.
        EXPECT_NE(FindCriteriaError(criteria).find(r.part), std::string::npos) << FindCriteriaError(criteria);
    }
}

// In the cases, a null move "--" counts as a ply and so does a token like Z0. For "1. e4 {a ( and
// ; inside} e5 2. Z0 -- 3. Nf3 {last}" that gives e4, e5, Z0, --, Nf3 = 5. Text inside comments,
// braces and parentheses adds no plies.
TEST(FindHeaders, MoveTextFactsCountTheMainLineOnly) {
    const struct {
        std::string text;
        unsigned plies;
        bool comments, variations;
    } cases[] = {
        {"[Event \"a {b} (c)\"]\n\n1.e4 e5 2.O-O-O 0-0 *", 4, false, false},
        {"1. e4 {c (not a variation) 1.d4} e5 (1...c5 2.Nf3 (2.c3)) 2. Nf3 $1 Nc6!? 1-0", 4, true, true},
        {"1.e4 ; to the line end (x)\n e5 -- 3.Ke2 1/2-1/2", 4, true, false},
        {"", 0, false, false},
        {"1.e4 ( unclosed", 1, false, true},
        {"1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3 Nb8 10.d4 Nbd7 *", 20,
         false, false},
        {"1.d4{x}Nf6(1...d5)2.c4 e6 3.Nc3 Bb4 4.e3 0-0 5.Bd3 d5 6.Nf3 c5 7.0-0 Nc6 8.a3 Bxc3 0-1", 16, true, true},
        {"1. e4 {a ( and ; inside} e5 2. Z0 -- 3. Nf3 {last}", 5, true, false},
    };
    // The text is read in blocks: every shift puts a token, a stop or the end on a block's edge.
    for (const auto& c : cases)
        for (std::size_t shift = 0; shift < 20; ++shift) {
            // Leading blanks move every token by shift bytes. A text that starts with a tag
            // section is used unshifted for all twenty shifts, since a blank before its first "["
            // would change what is read.
            const std::string text = c.text.starts_with("[") ? c.text : std::string(shift, ' ') + c.text;
            const TMoveTextFacts facts = MoveTextFactsOf(text);
            EXPECT_EQ(facts.plies, c.plies) << shift << ": " << c.text;
            EXPECT_EQ(facts.comments, c.comments) << shift << ": " << c.text;
            EXPECT_EQ(facts.variations, c.variations) << shift << ": " << c.text;
        }
}

// Hostile bytes (broken UTF-8, stray continuation bytes) are read as Latin-1 and never
// break the folding.
TEST(FindHeaders, BrokenUtf8NamesAreReadAsLatin1) {
    // A lone lead byte with nothing after it is taken as one Latin-1 character and lowered. It
    // does not end or break the folding.
    EXPECT_EQ(FoldName("\xC3", false), u"\u00E3");
    // With the second argument true, accents are stripped as well as case: the Latin-1 capital
    // U-umlaut becomes a plain u.
    EXPECT_EQ(FoldName("M\xDCLLER", true), u"muller");
    // The pattern is UTF-8 and the name is the single Latin-1 byte for the same letter; both fold
    // to one form.
    EXPECT_TRUE(TNameMatcher("ü", false, false).Matches("M\xFCller"));
    // Case folding maps the sharp s to "ss", so the upper-case spelling matches without ignoring
    // accents.
    EXPECT_TRUE(TNameMatcher("straße", false, false).Matches("STRASSE"));
}

}  // namespace
