#include "engine/wb_info.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

bool IsCraftyEngine(const std::filesystem::path& exePath) {
    std::string name = exePath.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name.find("CRAFTY") != std::string::npos;
}

TWBInfo MakeWBInfo(const std::filesystem::path& exePath, const std::filesystem::path& logFolder) {
    TWBInfo info;
    info.QuitCommand = "quit\r\n";
    info.EndCommand = ".\r\n";
    info.RawOutput = 0;
    if (IsCraftyEngine(exePath)) {
        info.Arguments = {"log=off", "hash=1000000"};
        info.InitCommands = "xboard\r\npost\r\nforce\r\n";
        info.PositionCommand = "setboard";
        info.GoCommands = "post\r\nanalyze\r\n";
        info.StopCommand = "exit\r\n";
        info.LogFile = FirstFreeLogFile(logFolder).string();
    } else {
        // "hash=1000000" is crafty's own syntax: other engines read it as a file name or
        // refuse to start, so the generic mode passes no arguments.
        // "protover 2" asks for the features, among them the engine's name.
        info.InitCommands = "xboard\r\nprotover 2\r\nforce\r\n";
        info.PositionCommand = "edit";
        info.GoCommands = "post\r\ngo\r\n";
        info.StopCommand = "?\r\n";
    }
    return info;
}

std::filesystem::path FirstFreeLogFile(const std::filesystem::path& folder) {
    for (int number = 1; number <= 999; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "game.%03d", number);
        std::error_code error;
        if (!std::filesystem::exists(folder / name, error)) return folder / name;
    }
    return folder / "game.999";
}
