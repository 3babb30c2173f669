// The generated opening tables: their shape, the telling rows, and every row of the ECO
// classification file read back as a game.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classify/openings/eco.h"
#include "classify/openings/nic.h"
#include "classify/openings/opening_key.h"
#include "classify/openings/opening_tables.h"
#include "rules/fen.h"

namespace {

TEST(OpeningTables, EcoTablesHaveTheSameRowsInBothLanguages) {
    const auto spanish = EcoTableSpanish(), english = EcoTableEnglish();
    ASSERT_EQ(english.size(), 2014u);
    ASSERT_EQ(spanish.size(), english.size());
    std::set<std::string_view> codes;
    std::size_t emptyVariations = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_EQ(spanish[i].Code, english[i].Code) << i;
        EXPECT_EQ(spanish[i].Key, english[i].Key) << i;
        EXPECT_EQ(spanish[i].MoveOrder, english[i].MoveOrder) << i;
        EXPECT_EQ(spanish[i].Variation.empty(), english[i].Variation.empty()) << i;
        EXPECT_FALSE(spanish[i].Opening.empty()) << i;
        if (i > 0) {
            EXPECT_LE(english[i - 1].Code, english[i].Code) << "rows are ordered by code";
        }
        codes.insert(english[i].Code);
        emptyVariations += english[i].Variation.empty();
    }
    EXPECT_EQ(codes.size(), 500u);
    EXPECT_EQ(*codes.begin(), "A00");
    EXPECT_EQ(*codes.rbegin(), "E99");
    EXPECT_EQ(emptyVariations, 368u);
}

TEST(OpeningTables, TellingEcoRows) {
    struct Row {
        std::size_t index;
        TEcoRow spanish, english;
    };
    const Row rows[] = {
        {2,
         {"A00", "Polaca", "variante Outflank", "rnbqkbnr/pp1ppppp/2p5/8/1P6/8/P1PPPPPP/RNBQKBNR w KQkq - 0 1", "1.b4 c6"},
         {"A00", "Polish", "Outflank variation", "rnbqkbnr/pp1ppppp/2p5/8/1P6/8/P1PPPPPP/RNBQKBNR w KQkq - 0 1", "1.b4 c6"}},
        {100,
         {"A14", "Inglesa", "neo-catalana declinada",
          "rnbqk2r/ppp1bppp/4pn2/3p4/2P5/5NP1/PP1PPPBP/RNBQ1RK1 b kq - 0 1",
          "1.c4 e6 2.Cf3 d5 3.g3 Cf6 4.Ag2 Ae7 5.O-O"},
         {"A14", "English", "Neo-Catalan declined", "rnbqk2r/ppp1bppp/4pn2/3p4/2P5/5NP1/PP1PPPBP/RNBQ1RK1 b kq - 0 1",
          "1.c4 e6 2.Nf3 d5 3.g3 Nf6 4.Bg2 Be7 5.O-O"}},
        {102,
         {"A15", "Inglesa, 1...Cf6 (defensa anglo-india)", "",
          "rnbqkb1r/pppppppp/5n2/8/2P5/8/PP1PPPPP/RNBQKBNR w KQkq - 0 1", "1.c4 Cf6"},
         {"A15", "English, 1...Nf6 (Anglo-Indian defense)", "",
          "rnbqkb1r/pppppppp/5n2/8/2P5/8/PP1PPPPP/RNBQKBNR w KQkq - 0 1", "1.c4 Nf6"}},
    };
    auto expectRow = [](const TEcoRow& actual, const TEcoRow& expected) {
        EXPECT_EQ(actual.Code, expected.Code);
        EXPECT_EQ(actual.Opening, expected.Opening);
        EXPECT_EQ(actual.Variation, expected.Variation);
        EXPECT_EQ(actual.Key, expected.Key);
        EXPECT_EQ(actual.Moves, expected.Moves);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        expectRow(EcoTableSpanish()[row.index], row.spanish);
        expectRow(EcoTableEnglish()[row.index], row.english);
    }
}

TEST(OpeningTables, NicTableStartsWithItsTellingRowsAndKeysEveryRow) {
    const auto nic = NicTable();
    ASSERT_GE(nic.size(), 3u);
    EXPECT_EQ(nic[0].Code, "A");
    EXPECT_EQ(nic[0].Opening, "1.e4 and 1... Open and Semi-open games");
    EXPECT_EQ(nic[0].Key, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    EXPECT_EQ(nic[1].Code, "SI");
    EXPECT_EQ(nic[1].Key, "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(nic[2].Code, "SI 1");
    EXPECT_EQ(nic[2].Moves, "1.e4 c5 2.Cf3 d6");
    EXPECT_EQ(nic[2].Key, "rnbqkbnr/pp2pppp/3p4/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 1");
    std::set<std::string_view> families;
    for (const TNicRow& row : nic) {
        families.insert(row.Code.substr(0, row.Code.find(' ')));
        // Every key is written as the look-up writes positions.
        TSchachbrett board{};
        TZug zug;
        std::int16_t moveNumber = 1;
        ASSERT_TRUE(FENToPosition(std::string(row.Key), board, zug, nullptr, moveNumber)) << row.Key;
        EXPECT_EQ(OpeningKey(board, zug), row.Key);
    }
    EXPECT_GE(families.size(), 30u);
}

// The games of the ECO classification file, each from its "[ECO" line.
std::vector<std::string> EcoFileGames() {
    std::ifstream in(VELTRANO_ECO_FILE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::string> games;
    for (std::size_t start = all.find("\n[ECO "); start != std::string::npos;) {
        const std::size_t next = all.find("\n[ECO ", start + 1);
        games.push_back(all.substr(start + 1, next == std::string::npos ? next : next - start - 1));
        start = next;
    }
    return games;
}

// Every row of the file, read as a game, gets its own row, also where another row has the
// same position by another move order.
TEST(OpeningTables, EveryEcoFileRowClassifiesToItsOwnRow) {
    const std::vector<std::string> games = EcoFileGames();
    ASSERT_EQ(games.size(), 2014u);
    TfEco eco;
    std::size_t sharedPositions = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const TEcoResult result = eco.Classify(games[i]);
        const TEcoRow& own = EcoTableEnglish()[i];
        ASSERT_EQ(eco.Notacion.Header.ECO, own.Code) << "row " << i + 1;
        eco.Notacion.GoToMainLineEnd();
        EXPECT_EQ(OpeningKey(eco.Notacion.CurrentBoard, eco.Notacion.CurrentZug), own.Key) << "row " << i + 1;
        EXPECT_EQ(eco.CurrentFEN, own.Key) << "row " << i + 1;
        EXPECT_EQ(result.Code, own.Code) << "row " << i + 1;
        EXPECT_EQ(result.Opening, own.Opening) << "row " << i + 1;
        EXPECT_EQ(result.Variation, own.Variation) << "row " << i + 1;
        sharedPositions += TfEco::Index().Find(own.Key) != static_cast<std::int32_t>(i);
    }
    // The file names a few positions twice (the Urusov gambit, the Schlechter variation ...).
    EXPECT_GT(sharedPositions, 0u);
}

}  // namespace
