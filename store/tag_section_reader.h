#pragma once
// Reading the tag section at the head of a game's text.

#include <cstddef>
#include <string_view>

#include "store/event_data.h"

// Parses each line (LF, CR LF or CR ended, trimmed) that begins with "[" up to the first
// line that does not. Returns the offset just past that line, or npos when the text ended
// inside the tag section.
std::size_t ParseTagSection(std::string_view gameText, TEventData& data);
