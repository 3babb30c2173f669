#pragma once
// Trimming of game texts: blanks and line breaks go at both ends.

#include <string>
#include <string_view>

std::string_view TrimBlanks(std::string_view text);
