// A game annotated by an external engine, written to standard output as PGN.
#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>

#include "annotate/annotator.h"
#include "annotate/engine_analyst.h"
#include "cli/command_table.h"
#include "cli/engine_cli.h"
#include "cli/game_file.h"

namespace {

// Options of one annotate run; a positive limits.Depth counts as a given --depth in the check
// against --seconds.
struct AnnotateOptions {
    std::string file;
    long long row = 0;
    std::filesystem::path engine;
    TAnalystLimits limits;
};

// Walks the arguments once and checks each value as it is read. An option takes the next argument
// only when one follows: for args {"g.pgn", "--depth"}, i = 1 gives 2 < 2, false, so "--depth"
// falls through to the unknown-option branch and throws.
AnnotateOptions readOptions(const cli::Args& args) {
    AnnotateOptions options;
    std::vector<std::string> positional;
    bool timeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--engine" && hasValue) {
            options.engine = args[++i];
        } else if (arg == "--seconds" && hasValue) {
            const long long seconds = cli::parseNumber(args[++i], "SECONDS");
            if (seconds < 1 || seconds > 3600) throw cli::UsageError("SECONDS must lie between 1 and 3600");
            // Only --seconds sets timeGiven, so a Time already held in limits by default does not
            // count as given.
            options.limits.Time = std::chrono::seconds(seconds);
            timeGiven = true;
        } else if (arg == "--depth" && hasValue) {
            options.limits.Depth = static_cast<int>(cli::parseNumber(args[++i], "DEPTH"));
            if (options.limits.Depth < 1 || options.limits.Depth > 99) throw cli::UsageError("DEPTH must lie between 1 and 99");
        } else if (arg == "--lines" && hasValue) {
            options.limits.Lines = static_cast<int>(cli::parseNumber(args[++i], "N"));
            if (options.limits.Lines < 1 || options.limits.Lines > 5) throw cli::UsageError("N (--lines) must lie between 1 and 5");
        } else if (arg.starts_with("--")) {
            throw cli::UsageError("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    // Exactly two positional arguments, taken as FILE and then ROW.
    if (positional.size() != 2) throw cli::UsageError("annotate takes FILE and ROW");
    if (timeGiven && options.limits.Depth > 0) throw cli::UsageError("give --seconds or --depth, not both");
    options.file = positional[0];
    options.row = cli::parseNumber(positional[1], "ROW");
    // Without --engine the command falls back to cli::DefaultEngine().
    if (options.engine.empty()) options.engine = cli::DefaultEngine();
    return options;
}

// ROW is 1-based and checked against RowCount(). Row 3 becomes row index 2, which EntryOfRow maps
// to an entry, since rows are not used as entries directly.
std::string gameText(const AnnotateOptions& options) {
    TGameList list;
    cli::OpenGameListToRead(list, options.file);
    if (options.row < 1 || options.row > list.RowCount())
        throw cli::UsageError("ROW " + std::to_string(options.row) + " is not between 1 and " +
                              std::to_string(list.RowCount()));
    // GetGame fills id as well as text; only the text is returned.
    std::int32_t id = -1;
    std::string text;
    // The list's ReadError is appended only when it is not empty.
    if (!list.GetGame(list.EntryOfRow(options.row - 1), id, text))
        throw std::runtime_error("game at row " + std::to_string(options.row) + " cannot be read" +
                                 (list.ReadError().empty() ? "" : ": " + list.ReadError()));
    return text;
}

// None, and any fault the switch does not name, gets the generic text. That is the case where no
// position got a line yet no fault was recorded.
std::string faultText(TEngineFault fault) {
    switch (fault) {
        case TEngineFault::Flooding: return "the engine wrote without pause and was stopped";
        case TEngineFault::Ended: return "the engine ended during the analysis";
        case TEngineFault::Unanswered: return "the engine did not answer the protocol's greeting";
        case TEngineFault::None: break;
    }
    return "the engine gave no analysis";
}

// Runs in order: parse, load the game, take its main-line positions, analyse them under a signal
// watcher, then check for cancellation, a failed start, no analysis, a fault or silence. Only when
// every check passes is the annotated PGN printed.
int runAnnotate(const cli::Args& args) {
    const AnnotateOptions options = readOptions(args);
    TNotation game;
    game.LayoutOnLoad = false;
    // A nonzero return from LoadGame is treated as failure.
    if (game.LoadGame(gameText(options)) != 0) return cli::fail("the game cannot be read: " + game.ReadErrorText());
    const std::vector<TEnginePosition> positions = MainLinePositions(game);

    cli::TEndRequests endRequests;  // before the engine's threads, which inherit the block
    TEngineStart start;
    start.ExePath = options.engine;
    TEngineAnalyst analyst(start, options.limits);
    // Set once the analysis is over, so the watcher's wait can end.
    std::atomic<bool> finished = false;
    // The watcher waits with no deadline. As in analyse, a false return from WaitUntil is taken as
    // a caught end request and cancels the analyst.
    std::thread watcher([&] {
        if (!endRequests.WaitUntil([&] { return finished.load(); }, std::chrono::steady_clock::time_point::max()))
            analyst.Cancel();
    });
    const std::vector<TPositionFindings> findings = AnalysePositions(
        positions, [&analyst](const TEnginePosition& position) { return analyst.Analyse(position); },
        [&analyst](int, int) { return !analyst.Cancelled(); });
    // Must come before join: otherwise the watcher, waiting without a deadline, would never
    // return.
    finished = true;
    watcher.join();
    if (analyst.Cancelled()) {
        cli::fail("stopped by signal " + std::to_string(endRequests.Caught()));
        // The exit code is 128 plus the signal number.
        return 128 + endRequests.Caught();
    }
    if (!analyst.Started()) return cli::fail("cannot start the engine " + options.engine.string());
    const bool analysed = std::any_of(findings.begin(), findings.end(),
                                      [](const TPositionFindings& found) { return !found.Lines.empty(); });
    // With a single position, no lines alone is not a failure here; it passes on to the fault and
    // silence checks.
    if (!analysed && positions.size() > 1) return cli::fail(faultText(analyst.Fault()) + ": " + options.engine.string());
    // A fault fails the run even when some positions did get lines.
    if (analyst.Fault() != TEngineFault::None)
        return cli::fail(faultText(analyst.Fault()) + " (" + options.engine.string() + "); nothing was written");
    if (analyst.FellSilent())
        return cli::fail("the engine stopped answering (" + options.engine.string() + "); nothing was written");
    // The findings are applied to the game only after every check has passed.
    ApplyAnnotation(game, findings);
    std::cout << game.GetPGN("\n") << std::flush;
    return 0;
}

const cli::CommandRegistration annotate(
    "annotate", {"annotate FILE ROW [--engine PATH] [--seconds N | --depth D] [--lines N]",
                 "annotates the game at list row ROW with an external UCI engine and prints it as PGN: every "
                 "main-line move gets its score from White's view as [%eval]; a move that lowers its side's "
                 "chance to win by 10, 20 or 30 points is marked ?!, ? or ?? and the engine's better line is "
                 "added as a variation; each position is analysed for N seconds (default 1) or to depth D",
                 runAnnotate});

}  // namespace
