#pragma once
// The engine as a child process joined by two pipes: its standard input, and its standard
// output and error together. Started from an argument list (no shell) in a working
// folder of its own, as the leader of a process group of its own; ended by killing it
// when it does not end by itself. Whichever way it ends, what it started goes with it.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TEngineProcess {
public:
    TEngineProcess() = default;
    ~TEngineProcess();  // kills a process still running
    TEngineProcess(const TEngineProcess&) = delete;
    TEngineProcess& operator=(const TEngineProcess&) = delete;

    // False when the program is missing or cannot be executed, or a pipe fails.
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder);

    // Writes all of text; false when the engine no longer reads.
    bool Write(std::string_view text);

    enum class ReadResult { Data, TimedOut, Ended };
    // Waits up to timeout for output and appends what arrived (at most 1024 bytes).
    ReadResult Read(std::string& chunk, std::chrono::milliseconds timeout);

    // True when the process ended within timeout (it is then reaped, and the rest of its
    // process group killed).
    bool WaitForExit(std::chrono::milliseconds timeout);
    // Ends the process and its process group at once, and reaps it.
    void Kill();
    void CloseInput();

    pid_t ProcessId() const { return pid_; }
    bool Running() const { return pid_ > 0 && !reaped_; }

private:
    void closePipes();
    void endGroupAndReap();

    std::atomic<pid_t> pid_ = -1;  // read by other threads; changes only on a restart
    std::atomic<bool> reaped_ = false;
    int input_ = -1;   // write end of the engine's standard input
    int output_ = -1;  // read end of the engine's standard output and error
};
