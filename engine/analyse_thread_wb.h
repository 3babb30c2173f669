#pragma once
// TAnalyseThreadWB: the engine dialogue on a thread of its own. It speaks xboard (the
// commands of TWBInfo) or UCI, sends each position it is handed, reads the engine's
// output in whole lines and hands the analysis texts to its host.
//
// Every write to the engine happens on the engine thread, so the commands reach it in
// the order the dialogue means. The host's ShowText runs on the engine thread: a host
// with a window forwards the text to the window's own thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_fault.h"
#include "engine/engine_line.h"
#include "engine/engine_position.h"
#include "engine/engine_process.h"
#include "engine/engine_score.h"
#include "engine/line_buffer.h"
#include "engine/wb_info.h"

enum class TEngineProtocol { Auto, Xboard, Uci };

struct TEngineStart {
    std::filesystem::path ExePath;
    TEngineProtocol Protocol = TEngineProtocol::Auto;
    std::filesystem::path TempFolder;  // the private working folder is made in here
    TEnginePosition Position;          // the first position to analyse
    TScoreView ScoreView = TScoreView::White;
    int Lines = 1;  // UCI MultiPV, 1 to 5; xboard engines give one line
    // UCI options sent before the first position: name and value.
    std::vector<std::pair<std::string, std::string>> Options;
    // The best line as a text for the panel's title and for the command line.
    std::function<void(const std::string&)> ShowText;
    // Every scored line, of every rank, tagged with its position's Serial.
    std::function<void(const TEngineLine&)> ShowLine;
    // Called on the engine thread, once, when the dialogue gives up on the engine.
    std::function<void(TEngineFault)> ShowFault;
    // Called on the engine thread when the engine says its name (and again if it changes).
    std::function<void(const std::string&)> ShowName;
};

class TAnalyseThreadWB {
public:
    static constexpr auto ShutdownWait = std::chrono::seconds(3);

    // Starts the engine and the thread; null when the engine cannot be started.
    static std::unique_ptr<TAnalyseThreadWB> StartEngine(TEngineStart start);
    ~TAnalyseThreadWB();  // Shutdown
    TAnalyseThreadWB(const TAnalyseThreadWB&) = delete;
    TAnalyseThreadWB& operator=(const TAnalyseThreadWB&) = delete;

    // Ends the analysis of the current position; the thread sends this one.
    void NewPosition(const TEnginePosition& position);
    // A UCI engine's button option: the analysis stops, the engine is sent the button
    // and analyses the same position again. xboard engines have no buttons.
    void PressButton(const std::string& name);
    // Makes the thread leave its read loop; it then sends the interrupt commands.
    void Interrupt();
    // Ends the dialogue and the process: "quit", then at most ShutdownWait before the
    // process is killed. Only the first call does anything.
    void Shutdown();

    const TWBInfo& Info() const { return info_; }
    // The protocol in use; Auto until the thread has found out.
    TEngineProtocol Protocol() const { return protocol_.load(); }
    pid_t ProcessId() const { return process_.ProcessId(); }
    bool Done() const { return done_.load(); }
    TEngineFault Fault() const { return fault_.load(); }
    // True once the engine has been sent its first position to analyse.
    bool Analysing() const { return analysing_.load(); }
    // True once the engine has said anything after its start-up words.
    bool Answered() const { return answered_.load(); }
    // Wait until the dialogue has ended (or, for the first, the analysis has begun), or
    // until deadline; true when it has.
    bool WaitUntilAnalysing(std::chrono::steady_clock::time_point deadline);
    bool WaitUntilDone(std::chrono::steady_clock::time_point deadline);

private:
    explicit TAnalyseThreadWB(TEngineStart start);

    void ShowText(const std::string& text);
    void run();
    // False when the engine would not fall silent (it is flooding).
    bool awaitStartup();
    // Both answer false when the engine ended or stopped listening.
    bool runXboard();
    bool runUci();
    void runXboardWithRestarts(bool probedUci);
    // Starts the engine again after it died of a command it did not know.
    bool restartProcess();
    TEngineProtocol detectProtocol();
    bool send(const std::string& text);
    // Whole lines that arrived within timeout; false when the engine's output ended, the
    // engine ended, or it sent a line too long to keep.
    bool readLines(std::vector<std::string>& lines, std::chrono::milliseconds timeout);
    // True when the engine has ended within timeout (its helpers then go too).
    bool engineEnded(std::chrono::milliseconds timeout);
    // Reads until a line starting with word (or the engine ends, or timeout).
    bool waitForWord(std::string_view word, std::chrono::milliseconds timeout);
    TEnginePosition takePosition();
    std::vector<std::string> takeButtons();
    bool editRefused(const std::vector<std::string>& lines) const;
    void showUciLine(const std::string& line, const TEnginePosition& position);
    void showXboardLines(std::vector<std::string> lines, const TEnginePosition& position);
    void noteName(const std::vector<std::string>& lines);
    void noteOptions(const std::vector<std::string>& lines);
    // Tells the engine whether the position is of a Chess960 game, when it can be told.
    bool sendVariant(const TEnginePosition& position);
    void markAnalysing();
    void giveUp(TEngineFault fault);
    void finish();

    TEngineStart start_;
    std::filesystem::path workingFolder_;  // made before info_: the log is named in it
    TWBInfo info_;
    std::mutex processMutex_;  // a restart against the forced end
    TEngineProcess process_;
    TLineBuffer lines_;
    std::atomic<TEngineProtocol> protocol_{TEngineProtocol::Auto};

    std::mutex positionMutex_;
    TEnginePosition position_;
    std::vector<std::string> buttons_;  // pressed, not sent yet

    std::atomic<bool> cycleFinished_{false};
    std::atomic<bool> readLoopFinished_{false};
    std::atomic<bool> shuttingDown_{false};
    std::atomic<bool> shutdownCalled_{false};
    bool refusedEdit_ = false;  // a generic engine without "edit" gets setboard
    std::string name_;          // the name the engine last said, on the engine thread
    bool offersChess960_ = false;  // the engine announced UCI_Chess960, on the engine thread
    bool chess960_ = false;        // what the engine was last told of it

    std::mutex doneMutex_;
    std::condition_variable doneSignal_;
    std::atomic<bool> done_{false};
    std::atomic<bool> analysing_{false};
    std::atomic<bool> answered_{false};
    std::atomic<TEngineFault> fault_{TEngineFault::None};
    std::thread thread_;
};
