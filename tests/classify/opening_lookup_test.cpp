// Looking games up in the ECO and NIC tables: by the latest known position of the main
// line, within the step limits, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "classify/openings/eco.h"
#include "classify/openings/nic.h"
#include "classify/openings/opening_lookup.h"

namespace {

std::string Game(const std::string& movetext) { return "[Event \"t\"]\n\n" + movetext + " *\n"; }

std::string GameFromFen(const std::string& fen, const std::string& movetext) {
    return "[Event \"t\"]\n[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n" + movetext + " *\n";
}

// 1.e4 e5 (a table position in both tables), then plies king moves that lose the
// castling rights, so that no later position is in either table.
std::string KingWalkAfterOpenGame(int plies) {
    static const char* const moves[] = {"Ke2", "Ke7", "Ke1", "Ke8"};
    std::string text = "1. e4 e5";
    for (int i = 0; i < plies; ++i) text += (i % 2 == 0 ? " " + std::to_string(i / 2 + 2) + ". " : " ") + std::string(moves[i % 4]);
    return Game(text);
}

const std::string kNeoCatalan = "1. c4 e6 2. Nf3 d5 3. g3 Nf6 4. Bg2 Be7 5. O-O";
const std::string kA14Key = "rnbqk2r/ppp1bppp/4pn2/3p4/2P5/5NP1/PP1PPPBP/RNBQ1RK1 b kq - 0 1";

TEST(EcoLookup, NeoCatalanDeclinedInBothLanguages) {
    TfEco eco;
    const TEcoResult english = eco.Classify(Game(kNeoCatalan));
    EXPECT_EQ(english.Code, "A14");
    EXPECT_EQ(english.Volume, "A");
    EXPECT_EQ(english.Opening, "English");
    EXPECT_EQ(english.Variation, "Neo-Catalan declined");
    EXPECT_EQ(eco.CurrentFEN, kA14Key);

    for (const char* language : {"Italiano", "English"}) {
        eco.Language = language;
        EXPECT_EQ(eco.EcoOpening(Game(kNeoCatalan)), "English") << language;
    }
    eco.Language = "Castellano";
    EXPECT_EQ(eco.EcoCode(Game(kNeoCatalan)), "A14");
    EXPECT_EQ(eco.EcoVolume(Game(kNeoCatalan)), "A");
    EXPECT_EQ(eco.EcoOpening(Game(kNeoCatalan)), "Inglesa");
    EXPECT_EQ(eco.EcoVariation(Game(kNeoCatalan)), "neo-catalana declinada");
}

TEST(EcoLookup, GamesAndTheirCodes) {
    struct Case {
        const char* what;
        std::string pgn;
        const char* code;
        const char* variation;
    };
    const Case cases[] = {
        {"Anglo-Indian", Game("1. c4 Nf6"), "A15", ""},
        {"Outflank, reached with a single step", Game("1. b4 c6"), "A00", "Outflank variation"},
        {"moves beyond the table keep the latest known position",
         Game(kNeoCatalan + " Nc6 6. a3 a5 7. h3 h5 8. Qc2 Rh6"), "A14", "Neo-Catalan declined"},
        {"transposed move order", Game("1. Nf3 Nf6 2. g3 e6 3. c4 d5 4. Bg2 Be7 5. O-O"), "A14", "Neo-Catalan declined"},
        // A double step no pawn can take en passant leaves the same position as the table's order.
        {"transposed, ending in a double step", Game("1. c4 Nf6 2. Nf3 e6 3. d4"), "E10", ""},
        {"Byrne-Fischer 1956 reaches the English, not the Reti",
         Game("1. Nf3 Nf6 2. c4 g6 3. Nc3 Bg7 4. d4 O-O 5. Bf4 d5 6. Qb3 dxc4"), "A15", ""},
        {"a usable en-passant square is part of the position",
         GameFromFen("rnbqkbnr/pp1p1ppp/8/2pPp3/8/8/PPP1PPPP/RNBQKBNR w KQkq e6 0 3", ""), "A44", ""},
        {"the same placement without it",
         GameFromFen("rnbqkbnr/pp1p1ppp/8/2pPp3/8/8/PPP1PPPP/RNBQKBNR w KQkq - 0 3", ""), "", ""},
        // Positions that two rows share: the game's own move order picks, else the first row.
        {"Urusov gambit in the Bishop's opening order", Game("1. e4 e5 2. Bc4 Nf6 3. d4 exd4 4. Nf3"), "C24",
         "Urusov gambit"},
        {"Urusov gambit in the Petrov order", Game("1. e4 e5 2. Nf3 Nf6 3. d4 exd4 4. Bc4"), "C43", "Urusov gambit"},
        {"Schlechter variation in the Gruenfeld order", Game("1. d4 Nf6 2. c4 g6 3. Nc3 d5 4. Nf3 c6"), "D90",
         "Schlechter variation"},
        {"Schlechter variation in a third order", Game("1. Nf3 d5 2. d4 Nf6 3. c4 g6 4. Nc3 c6"), "D15",
         "Schlechter variation"},
        {"set-up position without moves", GameFromFen(kA14Key, ""), "A14", "Neo-Catalan declined"},
        {"set-up position, then moves into the table",
         GameFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "1. c4 Nf6"), "A15", ""},
        {"300 plies after the last known position", KingWalkAfterOpenGame(300), "C20", ""},
        {"301 plies after it", KingWalkAfterOpenGame(301), "", ""},
        {"empty text", "", "", ""},
        {"initial position without moves", Game(""), "", ""},
        {"an ending no table knows", GameFromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1", "1. O-O Kd7"), "", ""},
    };
    TfEco eco;
    for (const Case& c : cases) {
        const TEcoResult result = eco.Classify(c.pgn);
        EXPECT_EQ(result.Code, c.code) << c.what;
        EXPECT_EQ(result.Variation, c.variation) << c.what;
        EXPECT_EQ(result.Volume, std::string(c.code).substr(0, 1)) << c.what;
    }
}

TEST(EcoLookup, AGameThatFailsPartWayIsLookedUpAsFarAsItWasRead) {
    TfEco eco;
    EXPECT_EQ(eco.EcoCode(Game("1. c4 Nf6 2. Ke3")), "A15");
}

TEST(NicLookup, GamesAndTheirCodes) {
    struct Case {
        const char* what;
        std::string pgn;
        const char* code;
        const char* opening;
    };
    const Case cases[] = {
        {"1.e4", Game("1. e4"), "A", "1.e4 and 1... Open and Semi-open games"},
        {"1.e4 c5", Game("1. e4 c5"), "SI", "Sicilian Defence"},
        {"1.e4 c5 2.Nf3 d6", Game("1. e4 c5 2. Nf3 d6"), "SI 1", "Sicilian Defence"},
        {"a family by its ECO rows", Game("1. e4 e6 2. d4 d5 3. Nc3 Bb4"), "FR", "French Defence"},
        // No black pawn can take on e3, so the square does not tell these apart.
        {"1.e4 set up with its en-passant square",
         GameFromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", ""), "A", ""},
        {"the same placement without it",
         GameFromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", ""), "A", ""},
        {"1.c4 Nf6 2.Nf3 e6 3.d4", Game("1. c4 Nf6 2. Nf3 e6 3. d4"), "QP", "Queen's Pawn Openings"},
        {"Urusov gambit in the Petrov order", Game("1. e4 e5 2. Nf3 Nf6 3. d4 exd4 4. Bc4"), "RG", "Russian Game"},
        {"Urusov gambit in the Bishop's opening order", Game("1. e4 e5 2. Bc4 Nf6 3. d4 exd4 4. Nf3"), "KP", ""},
        {"200 plies after the last known position", KingWalkAfterOpenGame(200), "KP", "King's Pawn Openings"},
        {"201 plies after it", KingWalkAfterOpenGame(201), "", ""},
        {"empty text", "", "", ""},
    };
    TfNic nic;
    for (const Case& c : cases) {
        const TNicResult result = nic.Classify(c.pgn);
        EXPECT_EQ(result.Code, c.code) << c.what;
        if (*c.opening != '\0') {
            EXPECT_EQ(result.Opening, c.opening) << c.what;
        }
    }
    EXPECT_EQ(nic.NicCode(Game("1. e4 c5 2. Nf3 d6")), "SI 1");
    EXPECT_EQ(nic.NicOpening(Game("1. e4 c5")), "Sicilian Defence");
}

// The single walk for both tables gives what the two look-ups give on their own.
TEST(OpeningLookup, OneWalkAgreesWithBothLookUps) {
    const std::string games[] = {Game(kNeoCatalan), KingWalkAfterOpenGame(250), KingWalkAfterOpenGame(301),
                                 Game("1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6"), ""};
    TfEco eco, ecoAlone;
    TfNic nic, nicAlone;
    TNotation notation;
    for (const std::string& pgn : games) {
        notation.LoadGame(pgn);
        ClassifyEcoAndNic(notation, eco, nic);
        EXPECT_EQ(eco.Result.Code, ecoAlone.EcoCode(pgn)) << pgn;
        EXPECT_EQ(eco.Result.Variation, ecoAlone.Result.Variation) << pgn;
        EXPECT_EQ(nic.Result.Code, nicAlone.NicCode(pgn)) << pgn;
    }
    notation.LoadGame(KingWalkAfterOpenGame(250));
    ClassifyEcoAndNic(notation, eco, nic);
    EXPECT_EQ(eco.Result.Code, "C20");
    EXPECT_EQ(nic.Result.Code, "");
}

}  // namespace
