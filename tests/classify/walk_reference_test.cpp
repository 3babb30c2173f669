// The look-up walks forward with a hashed index and stops early; on real games it must
// find exactly what the plain rule finds: from the end of the main line step back, and
// scan the table for the position's key, taking the first row of the game's own move
// order, else the first row of the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "classify/openings/eco.h"
#include "classify/openings/nic.h"
#include "classify/openings/opening_key.h"
#include "classify/openings/opening_lookup.h"
#include "classify/openings/opening_tables.h"
#include "rules/position.h"
#include "store/list/game_list.h"

namespace {

// The move order after each ply of the main line; none (0) for a set-up game.
std::vector<std::uint64_t> MoveOrders(const TNotation& notation) {
    const bool fromStart = IsStartPosition(notation.StartPosition) && notation.StartZug.SideToMove == White;
    std::vector<std::uint64_t> orders{fromStart ? NoMovesOrder : 0};
    for (PBaum node = notation.RootLine ? notation.RootLine->First : nullptr; node != nullptr; node = node->Next)
        orders.push_back(fromStart ? MoveOrderAfter(orders.back(), node->Zug) : 0);
    return orders;
}

template <typename Row>
std::int32_t PlainRule(TNotation& notation, std::span<const Row> rows, std::int32_t maxStepsBack) {
    const std::vector<std::uint64_t> orders = MoveOrders(notation);
    notation.GoToMainLineEnd();
    for (std::int32_t stepsBack = 0;; ++stepsBack) {
        const std::string key = OpeningKey(notation.CurrentBoard, notation.CurrentZug);
        const std::uint64_t order = orders[orders.size() - 1 - stepsBack];
        std::int32_t first = -1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Key != key) continue;
            if (rows[i].MoveOrder == order) return static_cast<std::int32_t>(i);
            if (first < 0) first = static_cast<std::int32_t>(i);
        }
        if (first >= 0) return first;
        if (stepsBack == maxStepsBack || notation.CurrentNode == nullptr) return -1;
        notation.StepBack();
    }
}

// The first games of every PGN file under folder.
std::vector<std::string> FirstGamesOf(const std::filesystem::path& folder, std::int64_t perFile) {
    std::vector<std::string> games;
    if (!std::filesystem::is_directory(folder)) return games;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".pgn") continue;
        TGameList list;
        if (list.OpenFile(entry.path().string()) != TOpenResult::Opened) continue;
        std::string text;
        std::int32_t gameID = -1;
        for (std::int64_t i = 0; i < std::min(perFile, list.GameTotal()); ++i)
            if (list.GetGame(i, gameID, text)) games.push_back(text);
    }
    return games;
}

TEST(OpeningLookup, AgreesWithThePlainRuleOnRealGames) {
    std::vector<std::string> games = FirstGamesOf(VELTRANO_FIXTURES, 100);
    const auto shared = FirstGamesOf(std::filesystem::path(VELTRANO_SHARED_DATA) / "corpus-sample", 40);
    games.insert(games.end(), shared.begin(), shared.end());
    const std::filesystem::path sample = std::filesystem::path(VELTRANO_FIXTURES).parent_path().parent_path() / "data";
    const auto bundled = FirstGamesOf(sample, 100);
    games.insert(games.end(), bundled.begin(), bundled.end());
    ASSERT_GT(games.size(), 5u);

    TfEco eco;
    TfNic nic;
    TNotation notation;
    notation.LayoutOnLoad = false;
    std::size_t named = 0;
    for (const std::string& game : games) {
        notation.LoadGame(game);
        ClassifyEcoAndNic(notation, eco, nic);
        const std::int32_t ecoRow = PlainRule(notation, EcoTableEnglish(), TfEco::MaxStepsBack);
        const std::int32_t nicRow = PlainRule(notation, NicTable(), TfNic::MaxStepsBack);
        EXPECT_EQ(eco.Result.Code, ecoRow < 0 ? "" : EcoTableEnglish()[ecoRow].Code) << game.substr(0, 300);
        EXPECT_EQ(eco.Result.Variation, ecoRow < 0 ? "" : EcoTableEnglish()[ecoRow].Variation) << game.substr(0, 300);
        EXPECT_EQ(nic.Result.Code, nicRow < 0 ? "" : NicTable()[nicRow].Code) << game.substr(0, 300);
        named += ecoRow >= 0;
    }
    EXPECT_GT(named, games.size() / 2);
}

}  // namespace
