#pragma once
// Handing a game to the background appender for the end of a PGN file, and waiting for
// it at a file tool's end.

#include <string>
#include <string_view>

#include "classify/output/file_tool_report.h"
#include "writer/file_append.h"

// Queues the game with the empty line (CR LF CR LF) before it, unless it begins with
// CR; an empty text is ignored.
void QueueGameAppend(const std::string& fileName, std::string_view gameText, TLinkRule links = TLinkRule::Follow);

// Waits until the appender has written all it could, and notes in the report the texts
// it gave up on: the report then says what was written.
void FinishGameAppends(TFileToolReport& report);
