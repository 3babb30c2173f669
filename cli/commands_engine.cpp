// Analysis by an external engine (xboard or UCI), printed as the analysis window shows it.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <mutex>

#include "cli/command_table.h"
#include "engine/analyse_thread_wb.h"
#include "engine/analysis_text.h"
#include "engine/line_parser.h"
#include "engine/system_engines.h"

namespace {

// Beyond the dialogue's own start-up limits: the analysis then starts regardless.
constexpr auto kLongestStartup = std::chrono::seconds(60);

// Ctrl-C, a hang-up or a request to end: the engine, and all it started, end as at the
// normal end. Blocked before the engine thread starts (it inherits the block), these
// signals are taken only by WaitUntil.
class TEndRequests {
public:
    TEndRequests() {
        sigemptyset(&signals_);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    }
    ~TEndRequests() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TEndRequests(const TEndRequests&) = delete;
    TEndRequests& operator=(const TEndRequests&) = delete;

    // Waits until reached() or deadline; false when a request to end came first.
    bool WaitUntil(const std::function<bool()>& reached, std::chrono::steady_clock::time_point deadline) {
        while (!reached() && std::chrono::steady_clock::now() < deadline) {
            timespec slice{0, 50'000'000};
            if (const int signal = sigtimedwait(&signals_, nullptr, &slice); signal > 0) {
                caught_ = signal;
                return false;
            }
        }
        return true;
    }
    int Caught() const { return caught_; }

private:
    sigset_t signals_, previous_;
    int caught_ = 0;
};

struct AnalyseOptions {
    std::string fen;
    std::filesystem::path engine;
    long long seconds = 5;
    TEngineProtocol protocol = TEngineProtocol::Auto;
};

AnalyseOptions readOptions(const cli::Args& args) {
    AnalyseOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--engine" && hasValue)
            options.engine = args[++i];
        else if (arg == "--seconds" && hasValue)
            options.seconds = cli::parseNumber(args[++i], "SECONDS");
        else if (arg == "--protocol" && hasValue) {
            const std::string& name = args[++i];
            if (name != "auto" && name != "xboard" && name != "uci")
                throw cli::UsageError("PROTOCOL is one of auto, xboard, uci");
            options.protocol = name == "uci"      ? TEngineProtocol::Uci
                               : name == "xboard" ? TEngineProtocol::Xboard
                                                  : TEngineProtocol::Auto;
        } else if (arg.starts_with("--"))
            throw cli::UsageError("unknown option " + arg);
        else
            positional.push_back(arg);
    }
    if (positional.size() != 1) throw cli::UsageError("analyse takes one FEN");
    if (options.seconds < 1 || options.seconds > 3600) throw cli::UsageError("SECONDS must lie between 1 and 3600");
    options.fen = positional[0];
    if (options.engine.empty()) {
        const std::vector<std::filesystem::path> engines = FindSystemEngines();
        if (engines.empty()) throw std::runtime_error("no engine found; name one with --engine PATH");
        options.engine = engines.front();
    }
    return options;
}

// Why an analysis printed nothing worth having, or "" when it did.
std::string analysisFailure(const TAnalyseThreadWB& engine, bool analysed, long long seconds) {
    const std::string during = " in " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
    switch (engine.Fault()) {
        case TEngineFault::Flooding: return "the engine wrote without pause and was stopped";
        case TEngineFault::Ended: return analysed ? "the engine ended before the time was up" : "the engine ended without an analysis";
        case TEngineFault::Unanswered: return "the engine did not answer the protocol's greeting";
        case TEngineFault::None: break;
    }
    if (analysed) return "";
    if (!engine.Answered()) return "the engine said nothing" + during;
    return "the engine gave no analysis line" + during + ", only other text";
}

int runAnalyse(const cli::Args& args) {
    const AnalyseOptions options = readOptions(args);
    TEngineStart start;
    if (!EnginePositionFromFen(options.fen, start.Position))
        return cli::fail("not a readable FEN: \"" + options.fen + "\"");
    start.ExePath = options.engine;
    start.Protocol = options.protocol;
    std::mutex printing;
    std::atomic<bool> analysed = false;
    start.ShowText = [&printing, &analysed](const std::string& text) {
        if (text.find_first_not_of(' ') == std::string::npos) return;  // the blank that clears the window
        if (IsAnalysisLine(text)) analysed = true;
        const TAnalysisView view = AnalysisViewOf(text);
        std::lock_guard lock(printing);
        std::cout << view.Title << '\n';
        if (!view.Text.empty()) std::cout << view.Text << (view.Text.back() == '\n' ? "" : "\n");
        std::cout << std::flush;
    };
    TEndRequests endRequests;
    std::unique_ptr<TAnalyseThreadWB> engine = TAnalyseThreadWB::StartEngine(start);
    if (!engine) return cli::fail("cannot start the engine " + options.engine.string());
    // The seconds count from the first position; the start-up has limits of its own.
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const bool ran = endRequests.WaitUntil([&engine] { return engine->Analysing() || engine->Done(); },
                                           now() + kLongestStartup) &&
                     endRequests.WaitUntil([&engine] { return engine->Done(); }, now() + std::chrono::seconds(options.seconds));
    engine->Shutdown();
    if (!ran) {
        cli::fail("stopped by signal " + std::to_string(endRequests.Caught()));
        return 128 + endRequests.Caught();
    }
    const std::string failure = analysisFailure(*engine, analysed, options.seconds);
    if (!failure.empty()) return cli::fail(failure + ": " + options.engine.string());
    return 0;
}

const cli::CommandRegistration analyse(
    "analyse", {"analyse FEN [--engine PATH] [--seconds N] [--protocol auto|xboard|uci]",
                "analyses a position with an external engine for N seconds (default 5), printing each line as "
                "the analysis window shows it",
                runAnalyse});

}  // namespace
