// Engines that misbehave: one that floods from its start, one whose helper would outlive
// it, one that ends at once, says nothing or says nonsense. The dialogue gives them up and
// says why, ending whatever they started; "analyse" reports it and fails.
#include <gtest/gtest.h>

#include <atomic>

#include "../store/cli_runner.h"
#include "engine_test_support.h"

namespace {

using namespace std::chrono_literals;
using engine_test::TScratch;
using engine_test::TShownTexts;

// The standard start position, which every engine here is started on.
const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A deadline the given number of seconds from now, for the WaitUntil calls.
std::chrono::steady_clock::time_point in(std::chrono::seconds wait) { return std::chrono::steady_clock::now() + wait; }

struct TEngineCase {
    const char* name;
    const char* body;  // the script
};

TEST(MisbehavingEngines, FloodingEngineIsStoppedAndSaysWhy) {
    // Endless lines from yes, one endless line of NUL bytes, and a flood that starts only after
    // the engine has greeted and read a command.
    const TEngineCase cases[] = {
        {"lines", "exec yes\n"},
        {"endless-line", "exec cat /dev/zero\n"},
        {"after-the-greeting", "echo ready\nread -r line\nexec cat /dev/zero\n"},
    };
    for (const TEngineCase& c : cases) {
        SCOPED_TRACE(c.name);
        TScratch scratch(std::string("flood-") + c.name);
        TShownTexts shown;
        // Atomic because the fault callback runs on the engine's thread while the test reads it.
        std::atomic<TEngineFault> shownFault = TEngineFault::None;
        auto engine = engine_test::StartOn(scratch.Script("flood", c.body), kStart, shown, TEngineProtocol::Auto,
                                           scratch.Folder(), [&shownFault](TEngineFault fault) { shownFault = fault; });
        ASSERT_TRUE(engine);
        // The pid is taken before the end so the process can still be checked once the thread is
        // done.
        const pid_t pid = engine->ProcessId();
        EXPECT_TRUE(engine->WaitUntilDone(in(60s)));
        // The fault must be Flooding both in Fault() and through the callback, and the process
        // gone once the thread is done.
        EXPECT_EQ(engine->Fault(), TEngineFault::Flooding);
        EXPECT_EQ(shownFault, TEngineFault::Flooding);
        EXPECT_TRUE(engine_test::ProcessGone(pid));
        engine->Shutdown();
    }
}

// Starts a helper that would outlive it, then runs until a line starting with $END.
const char* const kEngineWithHelper = R"(sleep 1000 &
echo $$ > "$DIR/engine-pid"
echo $! > "$DIR/helper"
echo ready
while IFS= read -r line; do
  case "$line" in "$END"*) exit 0 ;; esac
done
)";

// A process number the engine wrote, once written whole.
pid_t processOf(const TScratch& scratch, const std::string& name = "helper") {
    // Waits for the trailing newline so stoi never reads a half-written number; -1 on timeout is
    // caught by the caller's ASSERT_GT.
    const auto deadline = in(30s);
    std::string text;
    while ((text = scratch.Read(name)).empty() || text.back() != '\n') {
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(20ms);
    }
    return std::stoi(text);
}

TEST(MisbehavingEngines, TheEnginesHelpersEndWithIt) {
    // It ends by itself on its first command; or when it is asked to, on "quit".
    for (const std::string end : {"xboard", "quit"}) {
        SCOPED_TRACE(end);
        TScratch scratch("helper-" + end);
        const auto exe = scratch.Script("helping", "END=" + end + "\n" + kEngineWithHelper);
        TShownTexts shown;
        std::atomic<TEngineFault> shownFault = TEngineFault::None;
        auto engine = engine_test::StartOn(exe, kStart, shown, TEngineProtocol::Xboard, scratch.Folder(),
                                           [&shownFault](TEngineFault fault) { shownFault = fault; });
        ASSERT_TRUE(engine);
        if (end == "xboard") {
            EXPECT_TRUE(engine->WaitUntilDone(in(60s)));
            EXPECT_EQ(engine->Fault(), TEngineFault::Ended);
            EXPECT_EQ(shownFault, TEngineFault::Ended);
        } else {
            EXPECT_TRUE(engine->WaitUntilAnalysing(in(60s)));
            engine->Shutdown();
            EXPECT_EQ(engine->Fault(), TEngineFault::None);
        }
        const pid_t helper = processOf(scratch);
        ASSERT_GT(helper, 0);
        // In both cases the backgrounded sleep must be ended along with the engine.
        EXPECT_TRUE(engine_test::WaitUntilGone(helper, 30s));
        engine->Shutdown();
    }
}

// One analyse case: the script, the --protocol and --seconds values, and the message expected
// after "veltrano-cli: ".
struct TAnalyseCase {
    const char* name;
    const char* body;
    const char* protocol;
    const char* seconds;
    const char* message;
};

#if defined(__SANITIZE_ADDRESS__)
const char* const kMemoryLimit = "";  // the sanitizer reserves more address space than any limit
#else
// ulimit -v counts KiB, so 1048576 is 1 GiB; the flooding case must be stopped within that limit.
const char* const kMemoryLimit = "ulimit -v 1048576 && ";  // 1 GiB
#endif

TEST(MisbehavingEngines, AnalyseReportsAnEngineThatGivesNoAnalysis) {
    const TAnalyseCase cases[] = {
        {"ends-at-once", "exit 3\n", "auto", "1", "the engine ended without an analysis"},
        {"silent", "exec cat > /dev/null\n", "xboard", "1", "the engine said nothing in 1 second"},
        {"nonsense", "while IFS= read -r line; do echo 'qwerty uiop'; done\n", "xboard", "2",
         "the engine gave no analysis line in 2 seconds, only other text"},
        // Within the memory limit, and long before the time is up.
        {"flooding", "exec yes\n", "auto", "30", "the engine wrote without pause and was stopped"},
    };
    for (const TAnalyseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TScratch scratch(std::string("analyse-") + c.name);
        const std::string exe = scratch.Script("engine", c.body).string();
        const std::string errors = (scratch.Folder() / "errors").string();
        // The shell applies the limit and then execs the cli in its place, $0 being the cli path
        // and $@ the analyse arguments.
        const int status = Wait(Start({"/bin/sh", "-c", std::string(kMemoryLimit) + "exec \"$0\" \"$@\"",
                                       CliProgram().string(), "analyse", kStart, "--engine", exe, "--protocol",
                                       c.protocol, "--seconds", c.seconds},
                                      "/dev/null", errors));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        // Exactly one stderr line is expected, naming the engine path after the message.
        EXPECT_EQ(scratch.Read("errors"), std::string("veltrano-cli: ") + c.message + ": " + exe + "\n");
    }
}

TEST(MisbehavingEngines, AnalyseStoppedBySignalEndsTheEngineAndItsHelper) {
    TScratch scratch("analyse-stopped");
    const std::string exe = scratch.Script("engine", "END=never\n" + std::string(kEngineWithHelper)).string();
    // 600 seconds keeps the cli analysing, so only the signal can end it.
    const pid_t cli = Start({CliProgram().string(), "analyse", kStart, "--engine", exe, "--seconds", "600"});
    // Both pid files are awaited before the signal, so the engine and its helper are known to be
    // running.
    const pid_t engine = processOf(scratch, "engine-pid"), helper = processOf(scratch);
    kill(cli, SIGTERM);
    const int status = Wait(cli);
    ASSERT_GT(engine, 0);
    ASSERT_GT(helper, 0);
    // The cli is expected to exit normally with 128 + SIGTERM, 143 on Linux, rather than die by
    // the signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
    EXPECT_TRUE(engine_test::WaitUntilGone(engine, 30s));
    EXPECT_TRUE(engine_test::WaitUntilGone(helper, 30s));
}

}  // namespace
