// "veltrano-cli annotate" run as a player runs it: a real engine on a game with a planted
// blunder, and the refusals and engine faults it reports.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct TRun {
    int status = -1;
    std::string out, err;
};

class AnnotateCommand : public testing::Test {
protected:
    // The folder is named with the process id, so separate test processes do not share files;
    // TearDown removes it and all it holds.
    fs::path folder = fs::temp_directory_path() / ("veltrano-annotate-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& text, bool executable = false) {
        std::ofstream(folder / name) << text;
        // Full owner permissions let the shell scripts written here be started as engines.
        if (executable) fs::permissions(folder / name, fs::perms::owner_all);
        return (folder / name).string();
    }
    std::string read(const std::string& name) {
        std::ifstream file(folder / name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    TRun run(const std::string& arguments) {
        // The command-line program is found from this test binary's own path: three directories
        // up, then cli/veltrano-cli. /proc/self/exe exists on Linux.
        const fs::path cli = fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "cli" / "veltrano-cli";
        // The arguments are pasted in unquoted, so the shell splits them into separate words;
        // standard output and standard error go to files in the folder.
        const std::string command = "'" + cli.string() + "' annotate " + arguments + " >'" + (folder / "out").string() +
                                    "' 2>'" + (folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        // The exit code applies only when the process exited normally; otherwise status is -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("out"), read("err")};
    }
};

// 2. Qg4 hangs the queen to 2... Bxg4, which Black does not play.
const char* const kPlanted = "[Event \"Planted\"]\n[Result \"*\"]\n\n1. e4 d5 2. Qg4 Nc6 3. Qd1 dxe4 *\n";

TEST_F(AnnotateCommand, MarksAPlantedBlunderAndAddsTheRefutation) {
    // The test is skipped unless an engine is installed at that exact path.
    if (!fs::exists("/usr/games/stockfish")) GTEST_SKIP() << "stockfish is not installed";
    const std::string file = write("planted.pgn", kPlanted);
    const TRun result = run(file + " 1 --engine /usr/games/stockfish --depth 10");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string text = result.out;
    // Line breaks become spaces, so the searches below match moves wherever the output wraps.
    for (char& c : text)
        if (c == '\n') c = ' ';
    // Only the hanging move must carry $4 and a negative evaluation.
    EXPECT_NE(text.find("2.Qg4 $4 {[%eval -"), std::string::npos) << text;
    EXPECT_NE(text.find("2...Nc6 $"), std::string::npos) << text;  // it leaves the queen: ? or ??
    EXPECT_NE(text.find("(2...Bxg4 "), std::string::npos) << text;  // the refutation Black missed
    // every main-line move carries its score; the engine alone decides whether a glyph comes first
    for (const char* move : {"1\\.e4", "1\\.\\.\\.d5", "3\\.Qd1", "3\\.\\.\\.dxe4"})
        EXPECT_TRUE(std::regex_search(text, std::regex(std::string(move) + "( \\$[0-9]+)? \\{\\[%eval ")))
            << move << " in " << text;
    // The first move is the engine's own choice, so it never gets a glyph.
    EXPECT_EQ(text.find("1.e4 $"), std::string::npos) << text;
}

TEST_F(AnnotateCommand, RefusesBadArgumentsAndReportsAnEngineThatFails) {
    const std::string file = write("planted.pgn", kPlanted);
    // This script exits at once with status 3, so it fails as an engine.
    const std::string crashing = write("crashing", "#!/bin/sh\nexit 3\n", true);
    // This script writes lines endlessly and never pauses.
    const std::string flooding = write("flooding", "#!/bin/sh\nexec yes\n", true);
    // Speaks UCI, then never says anything again.
    const std::string hanging = write("hanging",
                                      "#!/bin/sh\nwhile IFS= read -r line; do case \"$line\" in uci) echo uciok ;; "
                                      "isready) echo readyok ;; esac; done\n",
                                      true);
    // Refused arguments must exit with status 2, and engine faults with status 1; each case must
    // print its message on standard error.
    const struct {
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {file + " 2 --engine " + crashing, 2, "ROW 2 is not between 1 and 1"},
        {file + " 1 --seconds 1 --depth 5 --engine " + crashing, 2, "give --seconds or --depth, not both"},
        {file + " 1 --lines 6 --engine " + crashing, 2, "N (--lines) must lie between 1 and 5"},
        {file + " 1 --engine " + (folder / "missing").string(), 1, "cannot start the engine"},
        {file + " 1 --seconds 1 --engine " + crashing, 1, "the engine ended during the analysis"},
        {file + " 1 --seconds 1 --engine " + flooding, 1, "the engine wrote without pause and was stopped"},
        {file + " 1 --depth 20 --engine " + hanging, 1, "the engine gave no analysis"},
    };
    // The program runs once per case, so one case's output files are overwritten by the next.
    for (const auto& c : cases) {
        const TRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.arguments;  // nothing half done on the output
    }
}

}  // namespace
