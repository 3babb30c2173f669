#pragma once
// Game texts: trimming blanks and line breaks at both ends, and walking through lines.

#include <string>
#include <string_view>

std::string_view TrimBlanks(std::string_view text);

// The line of text that starts at pos, without its line end (LF, CR LF or a lone CR);
// pos moves past the line end.
std::string_view NextLine(std::string_view text, std::size_t& pos);
