#pragma once
// One append of a text to the end of a file, created when missing. It holds the same
// exclusive lock as every other writer of a PGN file, refuses a file that waits for the
// recovery of an interrupted change as they do, and a write that fails part-way is cut
// back, so a retry never doubles text.

#include <string>
#include <string_view>

// False with the system's reason in error; the file is then as it was.
bool AppendTextToFile(const std::string& fileName, std::string_view text, std::string& error);
