#pragma once
// The options a UCI engine announces ("option name Hash type spin default 16 min 1 max
// 33554432"), asked of the engine once, and the commands that set them.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The option that switches an engine between standard chess and Chess960, set by the
// game shown rather than by the player.
inline constexpr const char* kUciChess960 = "UCI_Chess960";

enum class TUciOptionKind { Spin, Check, Combo, String, Button };

struct TUciOption {
    std::string Name;
    TUciOptionKind Kind = TUciOptionKind::String;
    std::string Default;  // "" for a button; "<empty>" is read as ""
    long long Min = 0, Max = 0;
    std::vector<std::string> Choices;  // combo
};

// Nothing for a line that announces no option of a known type.
std::optional<TUciOption> ReadUciOption(std::string_view line);

// Threads and Hash first, then the others in the engine's order.
void OrderUciOptions(std::vector<TUciOption>& options);

// Starts the engine, says "uci" and collects its options until "uciok" (or timeout),
// then ends it. Empty when the engine does not start or speaks no UCI.
std::vector<TUciOption> ProbeUciOptions(const std::filesystem::path& engine, const std::filesystem::path& tempFolder,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

// "setoption name N value V" for each option (buttons have no lasting value and are not
// kept), then MultiPV
// when more than one line is asked for. Line ends in names and values are dropped: they
// would start a command of their own.
std::string UciOptionCommands(const std::vector<std::pair<std::string, std::string>>& options, int lines);

// "setoption name N": a button pressed, which has no value.
std::string UciButtonCommand(const std::string& name);
