#pragma once
// The refusal every writer of a PGN file gives while an interrupted change's backup or
// append marker waits beside the file: the recovery puts the file back as it was before
// that change, so anything written in the meantime would be cut away.

#include <string>

// Empty when nothing waits beside fileName; otherwise why it may not be written, and
// the command that puts it back. Call it under the file's write lock.
std::string LeftOverRefusal(const std::string& fileName);
