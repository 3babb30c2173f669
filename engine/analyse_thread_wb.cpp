#include "engine/analyse_thread_wb.h"

#include <cstdlib>
#include <utility>

#include "engine/engine_name.h"
#include "engine/line_parser.h"
#include "engine/uci_options.h"
#include "engine/uci.h"
#include "engine/xboard_commands.h"
#include "rules/movegen.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kPoll = 100ms;           // how often a waiting read looks at the flags
constexpr auto kStartupWait = 500ms;    // for the engine's first words
constexpr auto kStartupQuiet = 250ms;   // after them, until it falls silent
constexpr auto kDetectWait = 2000ms;    // an engine that has said nothing of UCI by then speaks xboard
constexpr auto kHandshakeWait = 5000ms; // "uciok", "readyok"
constexpr auto kBestMoveWait = 2000ms;  // "bestmove" after "stop"
constexpr auto kStartupLongest = 10s;   // an engine still talking then is not waited for longer
constexpr std::size_t kStartupLimit = 1 << 20;  // more start-up words than any engine says
constexpr auto kEndWait = 500ms;        // for an engine that stopped talking to end

bool contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// A private folder for the engine's files, inside folder.
std::filesystem::path makeWorkingFolder(const std::filesystem::path& folder) {
    std::string pattern = (folder / "veltrano-engine-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

std::unique_ptr<TAnalyseThreadWB> TAnalyseThreadWB::StartEngine(TEngineStart start) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(start.ExePath, error)) return nullptr;
    start.ExePath = std::filesystem::absolute(start.ExePath, error);  // the engine starts in another folder
    if (start.TempFolder.empty()) start.TempFolder = std::filesystem::temp_directory_path(error);
    std::unique_ptr<TAnalyseThreadWB> engine(new TAnalyseThreadWB(std::move(start)));
    if (engine->workingFolder_.empty() ||
        !engine->process_.Start(engine->start_.ExePath, engine->info_.Arguments, engine->workingFolder_)) {
        std::filesystem::remove_all(engine->workingFolder_, error);
        engine->workingFolder_.clear();
        engine->shutdownCalled_ = true;  // nothing to end
        return nullptr;
    }
    engine->ShowText(" ");
    engine->thread_ = std::thread([raw = engine.get()] { raw->run(); });
    return engine;
}

TAnalyseThreadWB::TAnalyseThreadWB(TEngineStart start)
    : start_(std::move(start)),
      workingFolder_(makeWorkingFolder(start_.TempFolder)),
      info_(MakeWBInfo(start_.ExePath, workingFolder_)),
      position_(start_.Position) {}

TAnalyseThreadWB::~TAnalyseThreadWB() { Shutdown(); }

void TAnalyseThreadWB::ShowText(const std::string& text) {
    if (!shuttingDown_ && start_.ShowText) start_.ShowText(text);
}

void TAnalyseThreadWB::NewPosition(const TEnginePosition& position) {
    {
        std::lock_guard lock(positionMutex_);
        position_ = position;
    }
    cycleFinished_ = false;
    ShowText(" ");
    Interrupt();
}

void TAnalyseThreadWB::PressButton(const std::string& name) {
    {
        std::lock_guard lock(positionMutex_);
        buttons_.push_back(name);
    }
    cycleFinished_ = false;
    Interrupt();
}

void TAnalyseThreadWB::Interrupt() { readLoopFinished_ = true; }

void TAnalyseThreadWB::Shutdown() {
    if (shutdownCalled_.exchange(true)) return;
    const auto deadline = std::chrono::steady_clock::now() + ShutdownWait;
    shuttingDown_ = true;
    cycleFinished_ = true;
    Interrupt();
    {
        std::unique_lock lock(doneMutex_);
        doneSignal_.wait_until(lock, deadline, [this] { return done_.load(); });
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    {
        std::lock_guard lock(processMutex_);
        if (!process_.WaitForExit(std::max(left, 0ms))) process_.Kill();  // also ends a write the engine never reads
    }
    if (thread_.joinable()) thread_.join();
    std::error_code error;
    if (!workingFolder_.empty()) std::filesystem::remove_all(workingFolder_, error);
}

bool TAnalyseThreadWB::awaitStartup() {
    // Some engines lose what arrives while they start up; their first words (a banner, a
    // prompt) say they are listening. Those words are not shown, nor kept; an engine
    // that says more than any engine's banner is flooding.
    const auto deadline = std::chrono::steady_clock::now() + kStartupLongest;
    std::size_t heard = 0;
    std::string chunk;
    auto wait = kStartupWait;
    while (!shuttingDown_ && std::chrono::steady_clock::now() < deadline &&
           process_.Read(chunk, wait) == TEngineProcess::ReadResult::Data) {
        heard += chunk.size();
        chunk.clear();
        if (heard > kStartupLimit) {
            fault_ = TEngineFault::Flooding;
            return false;
        }
        wait = kStartupQuiet;
    }
    lines_ = TLineBuffer();
    return true;
}

void TAnalyseThreadWB::run() {
    if (awaitStartup()) {
        TEngineProtocol protocol = start_.Protocol;
        if (protocol == TEngineProtocol::Auto) protocol = detectProtocol();
        protocol_ = protocol;
        if (fault_ == TEngineFault::None) {
            if (protocol == TEngineProtocol::Uci)
                runUci();
            else
                runXboardWithRestarts(start_.Protocol == TEngineProtocol::Auto);
        }
    }
    // The dialogue ends before the host asks only when the engine failed it.
    if (!shuttingDown_) {
        if (fault_ == TEngineFault::None)
            fault_ = engineEnded(kEndWait) ? TEngineFault::Ended : TEngineFault::Unanswered;
        giveUp(fault_);
    }
    finish();
}

void TAnalyseThreadWB::giveUp(TEngineFault fault) {
    {
        // A flooding engine reads no "quit"; an ended one may leave helpers running.
        std::lock_guard lock(processMutex_);
        process_.Kill();
    }
    if (!shuttingDown_ && start_.ShowFault) start_.ShowFault(fault);
}

void TAnalyseThreadWB::runXboardWithRestarts(bool probedUci) {
    // Some engines end on a command they do not know ("uci", "edit"): start them again,
    // without the probe, and with setboard once they have refused "edit".
    for (int restarts = 0; !runXboard() && fault_ == TEngineFault::None && restarts < 2 && (probedUci || refusedEdit_);
         ++restarts)
        if (!restartProcess()) return;
}

bool TAnalyseThreadWB::restartProcess() {
    {
        std::lock_guard lock(processMutex_);
        if (shuttingDown_) return false;
        process_.Kill();
        if (!process_.Start(start_.ExePath, info_.Arguments, workingFolder_)) return false;
    }
    return awaitStartup();
}

void TAnalyseThreadWB::markAnalysing() {
    {
        std::lock_guard lock(doneMutex_);
        analysing_ = true;
    }
    doneSignal_.notify_all();
}

bool TAnalyseThreadWB::WaitUntilAnalysing(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(doneMutex_);
    return doneSignal_.wait_until(lock, deadline, [this] { return analysing_.load() || done_.load(); });
}

bool TAnalyseThreadWB::WaitUntilDone(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(doneMutex_);
    return doneSignal_.wait_until(lock, deadline, [this] { return done_.load(); });
}

void TAnalyseThreadWB::finish() {
    {
        std::lock_guard lock(doneMutex_);
        done_ = true;
    }
    doneSignal_.notify_all();
}

bool TAnalyseThreadWB::send(const std::string& text) { return process_.Write(text); }

bool TAnalyseThreadWB::readLines(std::vector<std::string>& lines, std::chrono::milliseconds timeout) {
    std::string chunk;
    const TEngineProcess::ReadResult result = process_.Read(chunk, timeout);
    if (result == TEngineProcess::ReadResult::Ended) return false;
    // The engine's helpers may keep its output open after it has ended.
    if (result == TEngineProcess::ReadResult::TimedOut && engineEnded(0ms)) return false;
    lines = lines_.Append(chunk);
    if (lines_.Overflowed()) {
        fault_ = TEngineFault::Flooding;
        return false;
    }
    if (!chunk.empty()) answered_ = true;
    noteName(lines);
    noteOptions(lines);
    return true;
}

void TAnalyseThreadWB::noteOptions(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (FirstWord(line) != "option") continue;
        const std::optional<TUciOption> option = ReadUciOption(line);
        if (option && option->Name == kUciChess960) offersChess960_ = true;
    }
}

bool TAnalyseThreadWB::sendVariant(const TEnginePosition& position) {
    const bool chess960 = IsFischerActive(&position.Fischer);
    if (!offersChess960_ || chess960 == chess960_) return true;
    chess960_ = chess960;
    return send(UciChess960Command(chess960));
}

void TAnalyseThreadWB::noteName(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::optional<std::string> name = EngineNameInLine(line);
        if (!name || *name == name_) continue;
        name_ = std::move(*name);
        if (!shuttingDown_ && start_.ShowName) start_.ShowName(name_);
    }
}

bool TAnalyseThreadWB::engineEnded(std::chrono::milliseconds timeout) {
    std::lock_guard lock(processMutex_);
    return process_.WaitForExit(timeout);
}

bool TAnalyseThreadWB::waitForWord(std::string_view word, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<std::string> lines;
    while (std::chrono::steady_clock::now() < deadline && !shuttingDown_) {
        if (!readLines(lines, kPoll)) return false;
        for (const std::string& line : lines)
            if (FirstWord(line) == word) return true;
    }
    return false;
}

TEngineProtocol TAnalyseThreadWB::detectProtocol() {
    auto deadline = std::chrono::steady_clock::now() + kDetectWait;
    bool spokeUci = false;
    std::vector<std::string> lines;
    if (!send("uci\n")) return TEngineProtocol::Xboard;
    while (std::chrono::steady_clock::now() < deadline && !shuttingDown_) {
        if (!readLines(lines, kPoll)) break;  // some xboard engines end on a command they do not know
        for (const std::string& line : lines) {
            const std::string_view first = FirstWord(line);
            if (first == "uciok") return TEngineProtocol::Uci;
            // "id" and "option" lines are UCI's alone: a slow engine (a busy machine, a large
            // network to load) gets the handshake's time to finish with "uciok".
            if (!spokeUci && (first == "id" || first == "option")) {
                spokeUci = true;
                deadline = std::chrono::steady_clock::now() + kHandshakeWait;
            }
            // An xboard engine answers an unknown command with an error line.
            if (contains(line, "uci") && (contains(line, "rror") || contains(line, "nvalid") || contains(line, "llegal")))
                return TEngineProtocol::Xboard;
        }
    }
    return spokeUci ? TEngineProtocol::Uci : TEngineProtocol::Xboard;
}

TEnginePosition TAnalyseThreadWB::takePosition() {
    std::lock_guard lock(positionMutex_);
    return position_;
}

std::vector<std::string> TAnalyseThreadWB::takeButtons() {
    std::lock_guard lock(positionMutex_);
    return std::exchange(buttons_, {});
}

bool TAnalyseThreadWB::editRefused(const std::vector<std::string>& lines) const {
    if (refusedEdit_ || info_.PositionCommand != "edit") return false;
    for (const std::string& line : lines)
        if (contains(line, "edit") && (contains(line, "rror") || contains(line, "not implemented") || contains(line, "nknown")))
            return true;
    return false;
}

void TAnalyseThreadWB::showXboardLines(std::vector<std::string> lines, const TEnginePosition& position) {
    // Blank lines and the answer to "protover" are not for the reader.
    std::erase_if(lines, [](const std::string& line) {
        return line.find_first_not_of(" \t\r") == std::string::npos || FirstWord(line) == "feature";
    });
    if (lines.empty()) return;
    std::string chunk;
    for (const std::string& line : lines) {
        chunk += line + "\n";
        if (std::optional<TEngineLine> scored = ReadXboardPost(line, position); scored && start_.ShowLine && !shuttingDown_) {
            scored->Serial = position.Serial;
            start_.ShowLine(*scored);
        }
    }
    ShowText(ParseEngineOutput(chunk, position.MoveNumber, info_.RawOutput,
                               start_.ScoreView == TScoreView::White && position.Zug.SideToMove == Black));
}

bool TAnalyseThreadWB::runXboard() {
    if (!send(info_.InitCommands)) return false;
    send("level 10 10000 0\r\n");
    std::vector<std::string> lines;
    do {
        cycleFinished_ = true;
        readLoopFinished_ = false;
        const TEnginePosition position = takePosition();
        takeButtons();  // xboard has no buttons
        if (!send(XboardPositionCommands(info_, position, refusedEdit_))) return false;
        markAnalysing();
        while (!readLoopFinished_) {
            if (!readLines(lines, kPoll)) return false;
            if (readLoopFinished_) break;  // output of the position being left
            if (editRefused(lines)) {
                refusedEdit_ = true;
                cycleFinished_ = false;
                break;
            }
            showXboardLines(lines, position);
        }
        if (!send(info_.EndCommand) || !send(info_.StopCommand)) return false;
    } while (!cycleFinished_);
    return send(info_.QuitCommand);
}

void TAnalyseThreadWB::showUciLine(const std::string& text, const TEnginePosition& position) {
    std::optional<TEngineLine> line = ReadUciInfo(text, position);
    if (!line || shuttingDown_) return;
    line->Serial = position.Serial;
    if (start_.ShowLine) start_.ShowLine(*line);
    if (line->Rank == 1)
        ShowText(AnalysisText(*line, start_.ScoreView, position.Zug.SideToMove == Black));
}

bool TAnalyseThreadWB::runUci() {
    // After detection "uciok" has been read already.
    if (start_.Protocol == TEngineProtocol::Uci && (!send("uci\n") || !waitForWord("uciok", kHandshakeWait)))
        return false;
    if (!send(UciOptionCommands(start_.Options, start_.Lines)) || !send("ucinewgame\nisready\n")) return false;
    waitForWord("readyok", kHandshakeWait);
    std::vector<std::string> lines;
    do {
        cycleFinished_ = true;
        readLoopFinished_ = false;
        const TEnginePosition position = takePosition();
        for (const std::string& button : takeButtons())
            if (!send(UciButtonCommand(button))) return false;
        if (!sendVariant(position) || !send(UciPositionCommands(position))) return false;
        markAnalysing();
        while (!readLoopFinished_) {
            if (!readLines(lines, kPoll)) return false;
            if (readLoopFinished_) break;
            for (const std::string& line : lines) showUciLine(line, position);
        }
        // Lines up to "bestmove" still belong to the position being left.
        if (!send("stop\n")) return false;
        if (!shuttingDown_) waitForWord("bestmove", kBestMoveWait);
    } while (!cycleFinished_);
    return send("quit\n");
}
