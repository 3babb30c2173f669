#pragma once
// Turns the notation text built in export mode into PGN movetext: glyphs into NAGs,
// square brackets into parentheses, German letters into English ones, markers into
// $998/$999, and line ends (CR LF) after about 70 characters. Line ends of the text
// itself do not survive, so every CR LF of the result is one of these.

#include <string>
#include <string_view>

std::string ConvertToPgnMovetext(std::string_view text);
