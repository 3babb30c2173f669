// Full cycles with the engines Debian packages: start on the start position, three
// position changes, shutdown. Each engine is skipped when it is not installed.
#include <gtest/gtest.h>

#include <array>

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
