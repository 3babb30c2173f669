#pragma once
// File names made from tag values and table texts: such a name must stay inside its
// folder and be a name the file system takes.

#include <string>
#include <string_view>

// Slashes, backslashes and control characters become "_", as do leading dots (so
// neither "." nor ".." is left), and the name is cut (on a character boundary) so that
// it still fits with the extension. Anything else, letter case included, stays.
std::string SafeFileName(std::string_view name, std::size_t extensionLength);
