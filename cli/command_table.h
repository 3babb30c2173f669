#pragma once
// The commands of veltrano-cli. Each commands_*.cpp file registers its own commands
// through a static CommandRegistration, so adding a command touches one file only.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

// A command returns the process exit code; it throws UsageError for bad arguments.
struct Command {
    std::string usage;    // e.g. "perft FEN DEPTH"
    std::string summary;  // one line for the help text
    std::function<int(const Args&)> run;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::map<std::string, Command>& commandTable();

struct CommandRegistration {
    CommandRegistration(const std::string& name, Command command) {
        commandTable().emplace(name, std::move(command));
    }
};

// Parses a whole decimal number or throws UsageError naming what was expected.
long long parseNumber(const std::string& text, const std::string& what);

// Prints "veltrano-cli: MESSAGE" on stderr and returns exit code 1.
int fail(const std::string& message);

}  // namespace cli
