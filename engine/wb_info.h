#pragma once
// TWBInfo: what the engine dialogue says to an xboard engine, chosen by the engine's file
// name. An engine whose name contains "CRAFTY" gets its own commands; any other engine
// the generic ones.

#include <filesystem>
#include <string>
#include <vector>

struct TWBInfo {
    std::vector<std::string> Arguments;  // the command line after the program, one per word
    std::string InitCommands;     // sent once after the start
    std::string PositionCommand;  // "setboard" or "edit"
    std::string GoCommands;       // sent after each position
    std::string StopCommand;      // ends the analysis of a position
    std::string QuitCommand;      // sent when the engine link ends
    std::string EndCommand;       // sent before StopCommand
    int RawOutput = 0;            // non-zero: show the engine's output unparsed
    std::string LogFile;          // written by the engine in its working folder ("" none)
};

bool IsCraftyEngine(const std::filesystem::path& exePath);

// The record for this engine; logFolder is where a crafty log file is named: the
// engine's private working folder, removed whole at the end.
TWBInfo MakeWBInfo(const std::filesystem::path& exePath, const std::filesystem::path& logFolder);

// The first name "game.001", "game.002", ... that does not exist in folder.
std::filesystem::path FirstFreeLogFile(const std::filesystem::path& folder);
