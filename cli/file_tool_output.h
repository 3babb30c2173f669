#pragma once
// What the file tool commands share: the progress line on a terminal, the documents
// folder, and the closing report once the background writes are done.

#include <string>

#include "classify/output/file_tool_report.h"

namespace cli {

// A progress line on stderr ("verb: done/total"), only when stderr is a terminal.
TToolProgress TerminalProgress(const std::string& verb);

// The user's documents folder (XDG) + "Veltrano/".
std::string DefaultDocumentsFolder();

// Waits for the appender to write everything, prints the report with what it could not
// write; the exit status: 0 when the tool ran to its end and all was written.
int FinishAndReport(TFileToolReport report);

}  // namespace cli
