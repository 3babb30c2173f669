// The dialogue with scripted engines: the exact bytes each protocol sends, the engine's
// command line and working folder, an engine that ignores "quit", a missing engine.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

using namespace std::chrono_literals;
using engine_test::TScratch;
using engine_test::TShownTexts;

// Records every line it receives in $DIR/received; answers "go" and "analyze" with one
// analysis line; ends on "quit". It writes a log "game.001" in its working folder, and
// plays another program that makes a file of that name in $DIR once the engine runs.
const char* const kXboardScript = R"(echo "fake engine ready"
printf '%s|' "$@" > "$DIR/args"
pwd > "$DIR/cwd"
: > game.001
echo "another program's" > "$DIR/game.001"
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$DIR/received"
  case "$line" in
    go*|analyze*) printf '7 35 10 1000 1. e4\n' ;;
    quit*) exit 0 ;;
  esac
done
)";

const char* const kBlackToMove = "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1";
const char* const kWhiteToMove = "4k3/8/8/8/8/8/8/4K2R w K - 0 5";

// Start, wait for the first block, a new position, wait for its block, shut down. The
// fake engine says +35 for either side to move: from White's view Black's is negative.
std::string runTwoPositions(const TScratch& scratch, const std::filesystem::path& exe, const std::string& firstBlock,
                            const std::string& secondBlock) {
    TShownTexts shown;
    auto engine = engine_test::StartOn(exe, kBlackToMove, shown, TEngineProtocol::Xboard, scratch.Folder());
    EXPECT_TRUE(engine);
    if (!engine) return "";
    EXPECT_TRUE(engine_test::WaitForFile(scratch, "received", firstBlock, 30s)) << scratch.Read("received");
    EXPECT_TRUE(shown.WaitFor([](const std::string& text) { return text == "Depth: 7  Value: −0.35\r\n1. e4"; }, 30s));
    engine->NewPosition(engine_test::PositionOf(kWhiteToMove));
    EXPECT_TRUE(engine_test::WaitForFile(scratch, "received", firstBlock + secondBlock, 30s)) << scratch.Read("received");
    EXPECT_TRUE(shown.WaitFor([](const std::string& text) { return text == "Depth: 7  Value: +0.35\r\n5. e4"; }, 30s));
    const pid_t pid = engine->ProcessId();
    engine->Shutdown();
    EXPECT_TRUE(engine_test::ProcessGone(pid));
    return scratch.Read("received");
}

TEST(EngineDialogue, GenericEngineGetsTheEditSequence) {
    TScratch scratch("generic-engine");
    const auto exe = scratch.Script("fake-xboard", kXboardScript);
    const std::string start = "xboard\r\nprotover 2\r\nforce\r\nlevel 10 10000 0\r\n";
    const std::string first = "new\r\nforce\r\na2a3\r\nedit\r\n#\r\nKe1\r\nPe4\r\nc\r\nKe8\r\n.\r\npost\r\ngo\r\n";
    const std::string second = ".\r\n?\r\nnew\r\nforce\r\nedit\r\n#\r\nKe1\r\nRh1\r\nc\r\nKe8\r\n.\r\npost\r\ngo\r\n";
    EXPECT_EQ(runTwoPositions(scratch, exe, start + first, second), start + first + second + ".\r\n?\r\nquit\r\n");
    EXPECT_EQ(scratch.Read("args"), "|");  // no arguments
}

TEST(EngineDialogue, CraftyGetsSetboardItsArgumentsAndAPrivateFolder) {
    TScratch scratch("crafty-engine");
    const auto exe = scratch.Script("Crafty-fake", kXboardScript);
    const std::string start = "xboard\r\npost\r\nforce\r\nlevel 10 10000 0\r\n";
    const std::string first = "setboard 4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1\r\npost\r\nanalyze\r\n";
    const std::string second = ".\r\nexit\r\nsetboard 4k3/8/8/8/8/8/8/4K2R w K - 0 5\r\npost\r\nanalyze\r\n";
    EXPECT_EQ(runTwoPositions(scratch, exe, start + first, second), start + first + second + ".\r\nexit\r\nquit\r\n");
    EXPECT_EQ(scratch.Read("args"), "log=off|hash=1000000|");
    // It ran in a folder of its own inside the temporary folder, removed afterwards with
    // its log; the temporary folder's file of the same name is left alone.
    std::string cwd = scratch.Read("cwd");
    cwd.pop_back();
    EXPECT_EQ(std::filesystem::path(cwd).parent_path(), scratch.Folder());
    EXPECT_FALSE(std::filesystem::exists(cwd));
    EXPECT_EQ(scratch.Read("game.001"), "another program's\n");
}

TEST(EngineDialogue, UciEngineIsFoundAndDrivenByUci) {
    TScratch scratch("uci-engine");
    const auto exe = scratch.Script("fake-uci", R"(echo "fake engine ready"
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$DIR/received"
  case "$line" in
    uci) echo "id name Fake"; echo "uciok" ;;
    isready) echo "readyok" ;;
    position*) position="$line" ;;
    go*) echo "info string thinking"
         case "$position" in
           *" b "*) echo "info depth 3 seldepth 3 score mate -3 nodes 9 pv a7a6 d1d8" ;;
           *) echo "info depth 7 score cp 20 pv e2e4 e7e5" ;;
         esac ;;
    stop) echo "bestmove e2e4" ;;
    quit) exit 0 ;;
  esac
done
)");
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const std::string later = "6k1/p4ppp/8/8/8/8/5PPP/3R2K1 b - - 0 31";
    TShownTexts shown;
    auto engine = engine_test::StartOn(exe, start, shown, TEngineProtocol::Auto, scratch.Folder());
    ASSERT_TRUE(engine);
    EXPECT_TRUE(shown.WaitFor([](const std::string& text) { return text == "Depth: 7  Value: +0.20\r\n1. e4 e5"; }, 30s));
    EXPECT_EQ(engine->Protocol(), TEngineProtocol::Uci);
    engine->NewPosition(engine_test::PositionOf(later));
    EXPECT_TRUE(shown.WaitFor(
        [](const std::string& text) { return text == "Depth: 3  Value: #3\r\n31. ... a6 32. Rd8#"; }, 30s));
    engine->Shutdown();
    EXPECT_EQ(scratch.Read("received"), "uci\nucinewgame\nisready\nposition fen " + start +
                                            "\ngo infinite\nstop\nposition fen " + later +
                                            "\ngo infinite\nstop\nquit\n");
    for (const std::string& text : shown.Texts()) EXPECT_EQ(text.find("thinking"), std::string::npos);
}

TEST(EngineDialogue, EngineIgnoringQuitIsKilled) {
    TScratch scratch("stuck-engine");
    const auto exe = scratch.Script("stuck", "echo stuck\ntrap '' TERM INT HUP\nwhile IFS= read -r line; do :; done\n");
    TShownTexts shown;
    auto engine = engine_test::StartOn(exe, kWhiteToMove, shown, TEngineProtocol::Xboard, scratch.Folder());
    ASSERT_TRUE(engine);
    const pid_t pid = engine->ProcessId();
    EXPECT_FALSE(engine_test::ProcessGone(pid));
    engine->Shutdown();
    EXPECT_TRUE(engine_test::ProcessGone(pid));
}

TEST(EngineDialogue, EngineThatEndsAtOnceLeavesTheThread) {
    TScratch scratch("ending-engine");
    const auto exe = scratch.Script("ends", "exit 0\n");
    TShownTexts shown;
    auto engine = engine_test::StartOn(exe, kWhiteToMove, shown, TEngineProtocol::Auto, scratch.Folder());
    ASSERT_TRUE(engine);
    engine->NewPosition(engine_test::PositionOf(kBlackToMove));
    engine->Shutdown();
    EXPECT_TRUE(engine->Done());
}

TEST(EngineDialogue, MissingOrUnusableEngineDoesNotStart) {
    TScratch scratch("missing-engine");
    std::ofstream(scratch.Folder() / "crafty") << "not a program";
    TShownTexts shown;
    for (const std::filesystem::path& exe :
         {scratch.Folder() / "Crafty" / "crafty", scratch.Folder() / "crafty", scratch.Folder()}) {
        EXPECT_FALSE(engine_test::StartOn(exe, kWhiteToMove, shown, TEngineProtocol::Auto, scratch.Folder())) << exe;
    }
    EXPECT_TRUE(shown.Texts().empty());
    // no working folder is left behind
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Folder()))
        EXPECT_EQ(entry.path().filename().string().rfind("veltrano-engine-", 0), std::string::npos);
}

}  // namespace
