#pragma once
// The name an engine gives itself: UCI "id name Stockfish 15.1", xboard
// `feature myname="GNU Chess 6.2.9"` (answering "protover 2").

#include <optional>
#include <string>
#include <string_view>

// The name in one output line; nothing when the line names no engine.
std::optional<std::string> EngineNameInLine(std::string_view line);
