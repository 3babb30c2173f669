#pragma once
// veltrano-cli runs with the fault shim (shim/fault_shim.cpp) preloaded: each fault is a
// variable such as VELTRANO_FAIL_SYNC with its value ("SUFFIX:N" or "SUFFIX:*").

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cli_runner.h"

using TFaults = std::vector<std::pair<std::string, std::string>>;

inline CliResult RunCliWithFaults(const TempDir& dir, const std::vector<std::string>& args, const TFaults& faults) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string saved = sanitizer ? sanitizer : "";
    setenv("LD_PRELOAD", VELTRANO_FAULT_SHIM, 1);
    // The sanitizer build's runtime wants to be the first library loaded; the shim comes first.
    std::string options = saved.empty() ? saved : saved + ":";
    setenv("ASAN_OPTIONS", options.append("verify_asan_link_order=0").c_str(), 1);
    for (const auto& [variable, value] : faults) setenv(variable.c_str(), value.c_str(), 1);
    const CliResult result = RunCli(dir, args);
    for (const auto& [variable, value] : faults) unsetenv(variable.c_str());
    unsetenv("LD_PRELOAD");
    if (sanitizer)
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    return result;
}
