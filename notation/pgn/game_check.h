#pragma once
// Whether a game's text reads: a write refuses a text whose moves the reader cannot read,
// so that no unreadable "game" ends up in a file.

#include <string>

// False with the reader's own error in why.
bool GameTextReads(const std::string& gameText, std::string& why);
