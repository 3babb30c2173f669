/*
 * Holds the command table, the number parsing and the error printing that the commands share, and
 * dispatches the first argument to a command. main answers help and version itself. It maps
 * outcomes to exit codes: 0 for help or version, 2 for no command or a usage error, and 1 for an
 * unknown command or any other exception.
 */
#include "cli/command_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <exception>
#include <iostream>

namespace cli {

// A function-local static is built on its first call, whatever order the static objects are
// initialised in.
std::map<std::string, Command>& commandTable() {
    static std::map<std::string, Command> table;
    return table;
}

long long parseNumber(const std::string& text, const std::string& what) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" stops at 'x' and fails, as do empty text, a leading
    // '+' and a value beyond long long.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(what + " must be a whole number, not \"" + text + "\"");
    return value;
}

int fail(const std::string& message) {
    std::cerr << "veltrano-cli: " << message << '\n';
    return 1;
}

}  // namespace cli

namespace {

// A standard descriptor the caller left closed would go to the next file opened, a game
// file among them, and what the command prints would be written into that file.
void keepStandardDescriptorsTaken() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open returns the lowest free descriptor, which is fd, because the lower ones are taken
        // by now.
        const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);  // the lowest free one: fd
        if (null > 2) close(null);
    }
}

void printHelp(std::ostream& out) {
    out << "usage: veltrano-cli COMMAND [ARGS]\n"
           "       veltrano-cli --help | --version\n\ncommands:\n";
    // The table is a std::map, so commands are listed in name order.
    for (const auto& [name, command] : cli::commandTable())
        out << "  " << command.usage << "\n      " << command.summary << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    keepStandardDescriptorsTaken();
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        printHelp(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        printHelp(std::cout);
        return 0;
    }
    if (name == "--version" || name == "-v") {
        std::cout << "veltrano-cli " VELTRANO_VERSION "\n";
        return 0;
    }
    const auto found = cli::commandTable().find(name);
    if (found == cli::commandTable().end())
        return cli::fail("unknown command \"" + name + "\" (try: veltrano-cli help)");
    try {
        return found->second.run(cli::Args(argv + 2, argv + argc));
    } catch (const cli::UsageError& e) {
        std::cerr << "veltrano-cli: " << e.what() << "\nusage: veltrano-cli " << found->second.usage << '\n';
        return 2;
    } catch (const std::exception& e) {
        return cli::fail(e.what());
    }
}
