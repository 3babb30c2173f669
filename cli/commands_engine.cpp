// Analysis by an external engine (xboard or UCI), printed as the analysis window shows it.
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>

#include "cli/command_table.h"
#include "cli/engine_cli.h"
#include "engine/analyse_thread_wb.h"
#include "engine/analysis_text.h"
#include "engine/engine_score.h"
#include "engine/line_parser.h"

namespace {

// Beyond the dialogue's own start-up limits: the analysis then starts regardless.
constexpr auto kLongestStartup = std::chrono::seconds(60);

// The defaults are 5 seconds, one line, English letters and automatic protocol choice.
struct AnalyseOptions {
    std::string fen;
    std::filesystem::path engine;
    long long seconds = 5;
    long long lines = 1;
    TLineLetters letters = TLineLetters::English;
    TEngineProtocol protocol = TEngineProtocol::Auto;
};

// Unlike annotate's parser, this one checks ranges after the loop, so only the last value of a
// repeated option is checked and kept.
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
        else if (arg == "--lines" && hasValue)
            options.lines = cli::parseNumber(args[++i], "N");
        else if (arg == "--lang" && hasValue)
            options.letters = cli::LettersOfLanguage(args[++i]);
        else if (arg == "--protocol" && hasValue) {
            const std::string& name = args[++i];
            // Anything but these three names is rejected; "auto" maps to Auto.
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
    // Exactly one positional argument, the FEN.
    if (positional.size() != 1) throw cli::UsageError("analyse takes one FEN");
    if (options.seconds < 1 || options.seconds > 3600) throw cli::UsageError("SECONDS must lie between 1 and 3600");
    if (options.lines < 1 || options.lines > 5) throw cli::UsageError("N (--lines) must lie between 1 and 5");
    options.fen = positional[0];
    if (options.engine.empty()) options.engine = cli::DefaultEngine();
    return options;
}

// Why an analysis printed nothing worth having, or "" when it did.
std::string analysisFailure(const TAnalyseThreadWB& engine, bool analysed, long long seconds) {
    // For example, seconds = 1 gives " in 1 second" and seconds = 5 gives " in 5 seconds".
    const std::string during = " in " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
    // A recorded fault wins even when lines arrived. The exception is Ended, whose text depends on
    // analysed: "before the time was up" when it gave lines, "without an analysis" when not.
    switch (engine.Fault()) {
        case TEngineFault::Flooding: return "the engine wrote without pause and was stopped";
        case TEngineFault::Ended: return analysed ? "the engine ended before the time was up" : "the engine ended without an analysis";
        case TEngineFault::Unanswered: return "the engine did not answer the protocol's greeting";
        case TEngineFault::None: break;
    }
    if (analysed) return "";
    // With no fault and no lines, the text tells whether the engine said nothing at all or only
    // other text.
    if (!engine.Answered()) return "the engine said nothing" + during;
    return "the engine gave no analysis line" + during + ", only other text";
}

// Parses the options, reads the FEN into the start position, sets the printing callbacks, starts
// the engine, and waits first for the analysis to start and then for the time. After shutting the
// engine down it reports a signal, a fault or missing analysis.
int runAnalyse(const cli::Args& args) {
    const AnalyseOptions options = readOptions(args);
    TEngineStart start;
    if (!EnginePositionFromFen(options.fen, start.Position))
        return cli::fail("not a readable FEN: \"" + options.fen + "\"");
    start.ExePath = options.engine;
    start.Protocol = options.protocol;
    std::mutex printing;
    // ShowLine and ShowText share the printing mutex, so their output does not interleave;
    // analysed is atomic because ShowLine sets it and runAnalyse reads it.
    std::atomic<bool> analysed = false;
    start.Lines = static_cast<int>(options.lines);
    // Passed to ScoreText, which turns the engine's score into White's view.
    const bool blackToMove = start.Position.Zug.SideToMove == Black;
    start.ShowLine = [&printing, &analysed, &options, blackToMove](const TEngineLine& line) {
        analysed = true;
        std::lock_guard lock(printing);
        // The "Line N: " prefix appears only when several lines were asked for.
        if (options.lines > 1) std::cout << "Line " << line.Rank << ": ";
        std::cout << DepthValueLine(std::to_string(line.Depth), ScoreText(line.Score, TScoreView::White, blackToMove))
                  << '\n'
                  << LineInLetters(line.San, options.letters) << '\n'
                  << std::flush;
    };
    // Scored lines come through ShowLine; the engine's other words are shown as they are.
    start.ShowText = [&printing, &analysed](const std::string& text) {
        if (text.find_first_not_of(' ') == std::string::npos) return;  // the blank that clears the window
        // Analysis lines are skipped here since ShowLine already printed them.
        if (IsAnalysisLine(text)) return;
        const TAnalysisView view = AnalysisViewOf(text);
        std::lock_guard lock(printing);
        std::cout << view.Title << '\n';
        // A newline is added only when the text does not already end with one.
        if (!view.Text.empty()) std::cout << view.Text << (view.Text.back() == '\n' ? "" : "\n");
        std::cout << std::flush;
    };
    // Created before StartEngine, as in annotate, where the engine's threads inherit its block.
    cli::TEndRequests endRequests;
    std::unique_ptr<TAnalyseThreadWB> engine = TAnalyseThreadWB::StartEngine(start);
    // A null engine means it could not be started.
    if (!engine) return cli::fail("cannot start the engine " + options.engine.string());
    // The seconds count from the first position; the start-up has limits of its own.
    const auto now = [] { return std::chrono::steady_clock::now(); };
    // The two waits are joined by &&. The first allows up to kLongestStartup for Analysing or
    // Done; the second takes a fresh now(), so the seconds start with the analysis. If the first
    // returns false the second never runs, and Done ends either wait early.
    const bool ran = endRequests.WaitUntil([&engine] { return engine->Analysing() || engine->Done(); },
                                           now() + kLongestStartup) &&
                     endRequests.WaitUntil([&engine] { return engine->Done(); }, now() + std::chrono::seconds(options.seconds));
    // The engine is shut down on every path past this point, including the stop by signal.
    engine->Shutdown();
    if (!ran) {
        cli::fail("stopped by signal " + std::to_string(endRequests.Caught()));
        // The exit code is 128 plus the signal number.
        return 128 + endRequests.Caught();
    }
    const std::string failure = analysisFailure(*engine, analysed, options.seconds);
    if (!failure.empty()) return cli::fail(failure + ": " + options.engine.string());
    return 0;
}

const cli::CommandRegistration analyse(
    "analyse", {"analyse FEN [--engine PATH] [--seconds N] [--lines N] [--lang en|es|it] [--protocol auto|xboard|uci]",
                "analyses a position with an external engine for N seconds (default 5), printing each line with its "
                "depth and its score from White's view (+1.23, #5), the moves in English SAN (--lang es or it: "
                "Spanish or Italian letters); --lines N (1-5) asks a UCI engine for its N best lines",
                runAnalyse});

}  // namespace
