#include "engine/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

namespace {

// A write to an engine that has died must fail with EPIPE, not end the program.
void ignoreBrokenPipes() {
    static std::once_flag once;
    std::call_once(once, [] { signal(SIGPIPE, SIG_IGN); });
}

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void execEngine(const char* program, char* const* argv, const char* folder, int input, int output,
                             int status) {
    setpgid(0, 0);
    // A host that takes its ending signals itself blocks them; the engine gets them back.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(output, STDERR_FILENO) < 0 ||
        chdir(folder) != 0) {
        const int error = errno;
        [[maybe_unused]] ssize_t ignored = write(status, &error, sizeof error);
        _exit(127);
    }
    execv(program, argv);
    const int error = errno;
    [[maybe_unused]] ssize_t ignored = write(status, &error, sizeof error);
    _exit(127);
}

}  // namespace

TEngineProcess::~TEngineProcess() {
    if (Running()) Kill();
    closePipes();
}

bool TEngineProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& workingFolder) {
    ignoreBrokenPipes();
    closePipes();
    if (access(program.c_str(), X_OK) != 0 || std::filesystem::is_directory(program)) return false;
    int toEngine[2], fromEngine[2], status[2];
    if (pipe2(toEngine, O_CLOEXEC) != 0) return false;
    if (pipe2(fromEngine, O_CLOEXEC) != 0) {
        close(toEngine[0]), close(toEngine[1]);
        return false;
    }
    if (pipe2(status, O_CLOEXEC) != 0) {
        for (int fd : {toEngine[0], toEngine[1], fromEngine[0], fromEngine[1]}) close(fd);
        return false;
    }
    const std::string programText = program.string(), folderText = workingFolder.string();
    std::vector<char*> argv{const_cast<char*>(programText.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_ = fork();
    reaped_ = false;
    if (pid_ == 0) execEngine(programText.c_str(), argv.data(), folderText.c_str(), toEngine[0], fromEngine[1], status[1]);
    if (pid_ > 0) setpgid(pid_, pid_);  // the child asks the same; a kill may come before it runs
    for (int fd : {toEngine[0], fromEngine[1], status[1]}) close(fd);
    input_ = toEngine[1];
    output_ = fromEngine[0];
    // The status pipe closes on a successful exec; an error number arrives otherwise.
    int error = 0;
    ssize_t got;
    do got = read(status[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(status[0]);
    if (pid_ < 0 || got > 0) {
        if (pid_ > 0) WaitForExit(std::chrono::milliseconds(1000));
        closePipes();
        pid_ = -1;
        return false;
    }
    return true;
}

bool TEngineProcess::Write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(input_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

TEngineProcess::ReadResult TEngineProcess::Read(std::string& chunk, std::chrono::milliseconds timeout) {
    if (output_ < 0) return ReadResult::Ended;
    pollfd ready{output_, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(timeout.count()));
    if (polled == 0 || (polled < 0 && errno == EINTR)) return ReadResult::TimedOut;
    if (polled < 0) return ReadResult::Ended;
    char buffer[1024];
    ssize_t got;
    do got = read(output_, buffer, sizeof buffer);
    while (got < 0 && errno == EINTR);
    if (got <= 0) return ReadResult::Ended;
    chunk.append(buffer, static_cast<std::size_t>(got));
    return ReadResult::Data;
}

bool TEngineProcess::WaitForExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0 || reaped_) return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Looks without reaping: an ended engine stays a zombie, holding its number.
        siginfo_t info{};
        const int looked = waitid(P_PID, static_cast<id_t>(pid_.load()), &info, WEXITED | WNOHANG | WNOWAIT);
        if (looked != 0 && errno == ECHILD) {
            reaped_ = true;  // reaped elsewhere: its number may be another's by now
            return true;
        }
        if (looked == 0 && info.si_pid == pid_) {
            endGroupAndReap();
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TEngineProcess::Kill() {
    if (pid_ <= 0 || reaped_) return;
    kill(pid_, SIGKILL);
    endGroupAndReap();
}

void TEngineProcess::endGroupAndReap() {
    // Before the reaping, while the group's number cannot belong to anyone else: the
    // engine's own helpers, which outlive it otherwise.
    kill(-pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

void TEngineProcess::CloseInput() { closeFd(input_); }

void TEngineProcess::closePipes() {
    closeFd(input_);
    closeFd(output_);
}
