#pragma once
// Running veltrano-cli from the store tests: it is built in <build>/cli beside
// <build>/tests/store.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game_list_test_support.h"

inline std::filesystem::path CliProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "cli" /
           "veltrano-cli";
}

// Bounds for a run: its address space, the size its files may grow to (a full disk),
// and a watchdog that ends a run that hangs (0: none).
struct ChildLimits {
    rlim_t addressSpace = RLIM_INFINITY;
    unsigned watchdogSeconds = 0;
    rlim_t fileSize = RLIM_INFINITY;
};

// Starts the program with its output and errors sent to these files (or thrown away).
inline pid_t Start(const std::vector<std::string>& args, const std::string& outputFile = "/dev/null",
                   const std::string& errorFile = "/dev/null", const ChildLimits& limits = {}) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit addressSpace{limits.addressSpace, limits.addressSpace};
        if (limits.addressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &addressSpace) != 0) _exit(125);
        const rlimit fileSize{limits.fileSize, limits.fileSize};
        // A write past the bound then fails as on a full disk instead of ending the program.
        if (limits.fileSize != RLIM_INFINITY && (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &fileSize) != 0))
            _exit(125);
        alarm(limits.watchdogSeconds);
        std::vector<char*> argv;
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen(outputFile.c_str(), "w", stdout) || !std::freopen(errorFile.c_str(), "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

inline int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

struct CliResult {
    int exitCode;
    std::string out, err;
};

// Runs the program to its end with its output and errors caught in files of dir.
inline CliResult RunCli(const TempDir& dir, std::vector<std::string> args, const ChildLimits& limits = {}) {
    args.insert(args.begin(), CliProgram().string());
    const int status = Wait(Start(args, dir.Path("out.txt"), dir.Path("err.txt"), limits));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(dir.Path("out.txt")),
            ReadWholeFile(dir.Path("err.txt"))};
}
