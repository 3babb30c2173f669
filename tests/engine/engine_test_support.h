#pragma once
// Helpers of the dialogue tests: a scratch folder with engine scripts, an engine started
// on a position whose texts are collected, and a check of a shown line's moves.

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/analyse_thread_wb.h"

namespace engine_test {

// A folder of its own per test, removed at the end.
class TScratch {
public:
    explicit TScratch(const std::string& name);
    ~TScratch();
    const std::filesystem::path& Folder() const { return folder_; }
    // An executable shell script; the text may name the folder as $DIR.
    std::filesystem::path Script(const std::string& name, const std::string& body) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

// Collects the texts an engine shows, tagged with the position they were sent for.
class TShownTexts {
public:
    void Add(const std::string& text);
    // Waits until a shown text satisfies test.
    bool WaitFor(const std::function<bool(const std::string&)>& test, std::chrono::milliseconds timeout);
    std::vector<std::string> Texts();
    void Clear();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
};

std::unique_ptr<TAnalyseThreadWB> StartOn(const std::filesystem::path& exe, const std::string& fen,
                                          TShownTexts& shown, TEngineProtocol protocol,
                                          const std::filesystem::path& tempFolder,
                                          std::function<void(TEngineFault)> showFault = {},
                                          TScoreView view = TScoreView::White);

TEnginePosition PositionOf(const std::string& fen);

// True when text is an analysis text whose moves (SAN or coordinates, after move
// numbers) are all legal in turn from position, and there is at least one.
bool MovesAreLegal(const std::string& text, const TEnginePosition& position);

// An analysis text with a depth and a value: "Depth: 12  Value: 0.35\r\n...".
bool IsScoredLine(const std::string& text);

// Waits until the whole file reads as expected (the engine has had its say).
bool WaitForFile(const TScratch& scratch, const std::string& name, const std::string& expected,
                 std::chrono::milliseconds timeout);

// True when pid no longer runs: gone, or a zombie no one reaps (an orphan whose new parent
// does not wait for it).
bool ProcessGone(pid_t pid);
// Waits until ProcessGone(pid).
bool WaitUntilGone(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace engine_test
