#include "engine/uci_options.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/engine_process.h"
#include "engine/line_buffer.h"
#include "engine/uci.h"

namespace {

bool isKeyword(const std::string& word) {
    return word == "name" || word == "type" || word == "default" || word == "min" || word == "max" || word == "var";
}

std::optional<TUciOptionKind> kindOf(const std::string& word) {
    if (word == "spin") return TUciOptionKind::Spin;
    if (word == "check") return TUciOptionKind::Check;
    if (word == "combo") return TUciOptionKind::Combo;
    if (word == "string") return TUciOptionKind::String;
    if (word == "button") return TUciOptionKind::Button;
    return std::nullopt;
}

std::string withoutLineEnds(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

}  // namespace

std::optional<TUciOption> ReadUciOption(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string word;
    if (!(words >> word) || word != "option") return std::nullopt;
    // Each keyword takes the words up to the next keyword: names and defaults may hold blanks.
    std::vector<std::pair<std::string, std::string>> fields;
    while (words >> word) {
        if (isKeyword(word))
            fields.emplace_back(word, std::string());
        else if (!fields.empty())
            fields.back().second += (fields.back().second.empty() ? "" : " ") + word;
    }
    TUciOption option;
    std::optional<TUciOptionKind> kind;
    for (const auto& [key, value] : fields) {
        if (key == "name") option.Name = value;
        else if (key == "type") kind = kindOf(value);
        else if (key == "default") option.Default = value == "<empty>" ? std::string() : value;
        else if (key == "min") option.Min = std::atoll(value.c_str());
        else if (key == "max") option.Max = std::atoll(value.c_str());
        else if (key == "var") option.Choices.push_back(value);
    }
    if (option.Name.empty() || !kind) return std::nullopt;
    option.Kind = *kind;
    return option;
}

void OrderUciOptions(std::vector<TUciOption>& options) {
    const auto rank = [](const TUciOption& option) { return option.Name == "Threads" ? 0 : option.Name == "Hash" ? 1 : 2; };
    std::stable_sort(options.begin(), options.end(),
                     [&rank](const TUciOption& a, const TUciOption& b) { return rank(a) < rank(b); });
}

std::vector<TUciOption> ProbeUciOptions(const std::filesystem::path& engine, const std::filesystem::path& tempFolder,
                                        std::chrono::milliseconds timeout) {
    TEngineProcess process;
    std::vector<TUciOption> options;
    if (!process.Start(engine, {}, tempFolder) || !process.Write("uci\n")) return options;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    TLineBuffer buffer;
    bool done = false;
    while (!done && !buffer.Overflowed() && std::chrono::steady_clock::now() < deadline) {
        std::string chunk;
        const auto result = process.Read(chunk, std::chrono::milliseconds(100));
        if (result == TEngineProcess::ReadResult::Ended) break;
        for (const std::string& line : buffer.Append(chunk)) {
            if (FirstWord(line) == "uciok") done = true;
            if (std::optional<TUciOption> option = ReadUciOption(line)) options.push_back(std::move(*option));
            if (options.size() > 1000) done = true;  // no engine has that many: it is flooding
        }
    }
    process.Write("quit\n");
    if (!process.WaitForExit(std::chrono::milliseconds(500))) process.Kill();
    if (!done) options.clear();
    OrderUciOptions(options);
    return options;
}

std::string UciOptionCommands(const std::vector<std::pair<std::string, std::string>>& options, int lines) {
    std::string commands;
    for (const auto& [name, value] : options) {
        const std::string cleanName = withoutLineEnds(name);
        // The panel chooses the lines and the game the variant.
        if (cleanName.empty() || cleanName == "MultiPV" || cleanName == kUciChess960) continue;
        commands += "setoption name " + cleanName + " value " + withoutLineEnds(value) + "\n";
    }
    if (lines > 1) commands += "setoption name MultiPV value " + std::to_string(std::min(lines, 5)) + "\n";
    return commands;
}

std::string UciButtonCommand(const std::string& name) {
    const std::string cleanName = withoutLineEnds(name);
    return cleanName.empty() ? std::string() : "setoption name " + cleanName + "\n";
}
