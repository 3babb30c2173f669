#pragma once
// Moving the tail of a file in place after a game's text changed: the bytes from a read
// position are streamed through two buffers to a write position, so the file never needs
// a second copy. Both return false on any I/O error, a short write included; the file
// is then left part-way and its backup is the record of the tail.

#include <cstdint>
#include <functional>
#include <string>

#include "store/files/binary_file.h"

using TMoveProgress = std::function<void(int percent)>;

// Writes text at writeAt and then the file's bytes from readFrom to its end behind it, and
// cuts the file after them. readFrom >= writeAt.
bool WriteTextMovingTail(TBinaryFile& file, std::int64_t writeAt, std::int64_t readFrom, const std::string& text,
                         const TMoveProgress& progress);

// Moves the bytes from keepFrom to the end down to removeFrom and cuts the file after them.
bool CloseGap(TBinaryFile& file, std::int64_t removeFrom, std::int64_t keepFrom, const TMoveProgress& progress);
