// Full cycles with the engines Debian packages: start on the start position, three
// position changes, shutdown. Each engine is skipped when it is not installed.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "engine_test_support.h"

namespace {

using namespace std::chrono_literals;

using TGame = std::array<const char*, 4>;

// 1. e4 e5 2. Nf3
const TGame kOpening = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
};

struct RealEngine {
    const char* program;
    const char* alias;  // a link of this name selects the mode by name ("" none)
    TEngineProtocol protocol;
    const TGame* game;
};
// Left out: hoichess and fairymax by their own names. With "go" they answer a book
// position with a book move and no analysis, and after "?" they stop reading their
// input, so the next position never arrives.

class RealEngines : public testing::TestWithParam<RealEngine> {};

TEST_P(RealEngines, FollowAGameAndEnd) {
    const RealEngine& param = GetParam();
    if (!std::filesystem::exists(param.program)) GTEST_SKIP() << param.program << " is not installed";
    engine_test::TScratch scratch(std::string("real-") + std::filesystem::path(param.program).filename().string());
    std::filesystem::path exe = param.program;
    if (*param.alias) {
        exe = scratch.Folder() / param.alias;
        std::filesystem::create_symlink(param.program, exe);
    }
    engine_test::TShownTexts shown;
    const TGame& kGame = *param.game;
    auto engine = engine_test::StartOn(exe, kGame[0], shown, param.protocol, scratch.Folder());
    ASSERT_TRUE(engine);
    for (std::size_t index = 0; index < std::size(kGame); ++index) {
        const TEnginePosition position = engine_test::PositionOf(kGame[index]);
        if (index > 0) {
            shown.Clear();
            engine->NewPosition(position);
        }
        const bool analysed = shown.WaitFor(
            [&](const std::string& text) { return engine_test::MovesAreLegal(text, position); }, 60s);
        EXPECT_TRUE(analysed) << "no analysis of " << kGame[index];
        // Lines still in the pipe from the position before may arrive; anything else is wrong.
        const TEnginePosition before = engine_test::PositionOf(kGame[index == 0 ? 0 : index - 1]);
        for (const std::string& text : shown.Texts()) {
            if (!engine_test::IsScoredLine(text)) continue;  // banners and prompts pass the parser too
            EXPECT_TRUE(engine_test::MovesAreLegal(text, position) || engine_test::MovesAreLegal(text, before))
                << text << " after " << kGame[index];
        }
    }
    const pid_t pid = engine->ProcessId();
    engine->Shutdown();
    EXPECT_TRUE(engine_test::ProcessGone(pid));
}

// Queen and rook against bare pawns: lost for Black whoever is to move, before and after
// White's move Qd4.
const char* const kLostForBlack[] = {"6k1/5ppp/8/8/8/8/5PPP/3QR1K1 w - - 0 1",
                                     "6k1/5ppp/8/8/3Q4/8/5PPP/4R1K1 b - - 1 1"};

// +1 or -1: the sign of a scored line's value ("+4.20", "#5" or "−4.20", "#−5").
int scoreSign(const std::string& text) {
    const std::size_t at = text.find("Value: ");
    std::string_view value = std::string_view(text).substr(at + 7);
    if (value.starts_with("#")) value.remove_prefix(1);
    return value.starts_with("\u2212") ? -1 : 1;
}

int depthOf(const std::string& text) { return std::atoi(text.c_str() + std::string_view("Depth: ").size()); }

class LostPosition : public testing::TestWithParam<const char*> {};

TEST_P(LostPosition, ScoresAgreeInSignFromWhitesViewAndTurnForTheSideToMove) {
    const std::filesystem::path program = GetParam();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not installed";
    engine_test::TScratch scratch("lost-" + program.filename().string());
    for (const TScoreView view : {TScoreView::White, TScoreView::SideToMove}) {
        for (const char* fen : kLostForBlack) {
            const TEnginePosition position = engine_test::PositionOf(fen);
            engine_test::TShownTexts shown;
            auto engine = engine_test::StartOn(program, fen, shown, TEngineProtocol::Auto, scratch.Folder(), {}, view);
            ASSERT_TRUE(engine);
            std::string line;
            // Past the first plies, where a search may not yet see the material.
            const bool scored = shown.WaitFor(
                [&](const std::string& text) {
                    if (!engine_test::IsScoredLine(text) || depthOf(text) < 5 || !engine_test::MovesAreLegal(text, position))
                        return false;
                    line = text;
                    return true;
                },
                60s);
            engine->Shutdown();
            ASSERT_TRUE(scored) << fen;
            const bool blackToMove = position.Zug.SideToMove == Black;
            const int expected = view == TScoreView::SideToMove && blackToMove ? -1 : 1;
            EXPECT_EQ(scoreSign(line), expected) << fen << ": " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Debian, LostPosition, testing::Values("/usr/games/stockfish", "/usr/games/gnuchess"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::filesystem::path(info.param).filename().string();
                         });

INSTANTIATE_TEST_SUITE_P(
    Debian, RealEngines,
    testing::Values(RealEngine{"/usr/games/gnuchess", "", TEngineProtocol::Auto, &kOpening},
                    RealEngine{"/usr/games/gnuchess", "crafty", TEngineProtocol::Auto, &kOpening},
                    RealEngine{"/usr/games/hoichess", "crafty", TEngineProtocol::Auto, &kOpening},
                    RealEngine{"/usr/games/stockfish", "", TEngineProtocol::Auto, &kOpening}),
    [](const testing::TestParamInfo<RealEngine>& info) {
        std::string name = std::filesystem::path(info.param.program).filename().string();
        return name + (*info.param.alias ? "_by_crafty_name" : "_generic");
    });

}  // namespace
