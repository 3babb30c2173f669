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

#include "engine/engine_position.h"
#include "engine/engine_process.h"
#include "engine/line_buffer.h"
#include "engine/wb_info.h"

enum class TEngineProtocol { Auto, Xboard, Uci };

struct TEngineStart {
    std::filesystem::path ExePath;
    TEngineProtocol Protocol = TEngineProtocol::Auto;
    std::filesystem::path TempFolder;  // the private working folder is made in here
    TEnginePosition Position;          // the first position to analyse
    std::function<void(const std::string&)> ShowText;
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

private:
    explicit TAnalyseThreadWB(TEngineStart start);

    void ShowText(const std::string& text);
    void run();
    void awaitStartup();
    // Both answer false when the engine ended or stopped listening.
    bool runXboard();
    bool runUci();
    void runXboardWithRestarts(bool probedUci);
    // Starts the engine again after it died of a command it did not know.
    bool restartProcess();
    TEngineProtocol detectProtocol();
    bool send(const std::string& text);
    // Whole lines that arrived within timeout; false when the engine's output ended.
    bool readLines(std::vector<std::string>& lines, std::chrono::milliseconds timeout);
    // Reads until a line starting with word (or the engine ends, or timeout).
    bool waitForWord(std::string_view word, std::chrono::milliseconds timeout);
    TEnginePosition takePosition();
    bool editRefused(const std::vector<std::string>& lines) const;
    void showXboardLines(std::vector<std::string> lines, int moveNumber);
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

    std::atomic<bool> cycleFinished_{false};
    std::atomic<bool> readLoopFinished_{false};
    std::atomic<bool> shuttingDown_{false};
    std::atomic<bool> shutdownCalled_{false};
    bool refusedEdit_ = false;  // a generic engine without "edit" gets setboard

    std::mutex doneMutex_;
    std::condition_variable doneSignal_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};
