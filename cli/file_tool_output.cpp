/*
 * Serves the file tool commands: a percentage progress line on stderr when it is a terminal, the
 * default folder they write into, taken from the XDG user-dirs file under HOME, and the closing
 * report, given once the pending game appends are finished, with an exit status of 0 only for a
 * complete run.
 */
#include "cli/file_tool_output.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "cli/command_table.h"
#include "classify/output/game_append.h"

namespace cli {

TToolProgress TerminalProgress(const std::string& verb) {
    if (!::isatty(STDERR_FILENO)) return {};
    // shown starts at -1, so the first call always prints; after that a line is redrawn only when
    // the whole percent changes, a total of 0 shows 100%, and a newline ends the line once done
    // reaches total.
    return [verb, shown = -1](std::int64_t done, std::int64_t total) mutable {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent == shown) return true;
        shown = percent;
        std::cerr << '\r' << verb << ": " << percent << '%' << (done >= total ? "\n" : "") << std::flush;
        return true;
    };
}

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in the user's user-dirs.dirs.
std::string XdgDocumentsFolder(const std::string& home) {
    // XDG_CONFIG_HOME when it is set, otherwise $HOME/.config.
    const std::string config = Environment("XDG_CONFIG_HOME").empty() ? home + "/.config" : Environment("XDG_CONFIG_HOME");
    std::ifstream dirs(config + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        // starts_with is tested first, so back() is never reached on an empty line; only lines of
        // the form XDG_DOCUMENTS_DIR="..." are taken, and a leading $HOME is replaced by home.
        if (!line.starts_with(key) || line.back() != '"') continue;
        std::string folder = line.substr(key.size(), line.size() - key.size() - 1);
        if (folder.starts_with("$HOME")) folder = home + folder.substr(5);
        return folder;
    }
    // Reached when the file is missing or holds no such line.
    return home + "/Documents";
}

}  // namespace

std::string DefaultDocumentsFolder() {
    const std::string home = Environment("HOME");
    if (home.empty()) throw std::runtime_error("no documents folder (HOME is not set); give one with --into");
    return XdgDocumentsFolder(home) + "/Veltrano/";
}

int FinishAndReport(TFileToolReport report) {
    FinishGameAppends(report);
    // Refused before any game was reached: the reason alone.
    if (!report.Error.empty() && report.Games == 0 && report.NotWritten == 0) return fail(report.Error);
    for (const std::string& line : ReportLines(report)) std::cout << line << '\n';
    if (!report.Error.empty()) std::cerr << "veltrano-cli: " << report.Error << '\n';
    return report.Complete() ? 0 : 1;
}

}  // namespace cli
