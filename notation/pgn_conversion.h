#pragma once
// Turns the notation text built in export mode into PGN movetext: glyphs into NAGs,
// square brackets into parentheses, German letters into English ones, markers into
// $998/$999, and line ends (the character 1) after about 70 characters.

#include <string>
#include <string_view>

constexpr char kBreakMarker = '\x01';

std::string ConvertToPgnMovetext(std::string_view text);
