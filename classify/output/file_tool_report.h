#pragma once
// What a file tool did with the games of its sources, so that every game is accounted
// for: written, or left out with the reason.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Progress of a file tool: games done and the total it expects; false asks it to stop.
using TToolProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Texts handed over for a file that never reached it, and the last reason.
struct TUnwrittenTexts {
    std::string FileName;
    std::int64_t Texts = 0;
    std::string Reason;
};

struct TFileToolReport {
    std::int64_t Games = 0;       // games of the sources reached
    std::int64_t Written = 0;     // games handed over to be written (once each)
    std::int64_t Appends = 0;     // texts handed over (a game may go to two files)
    std::int64_t NotWritten = 0;  // of those texts, the ones that never reached their file
    std::int64_t Unreadable = 0;  // games the reader could not read
    std::int64_t Unfiled = 0;     // classification: no category (no opening found, no moves)
    std::int64_t NotWritable = 0; // classification: the category file could not be made
    std::int64_t CopiedAsTheyStand = 0;  // merge: unreadable games copied without rewriting
    std::int64_t Duplicates = 0;  // merge: games left out as copies of a game written or already there
    std::vector<std::int64_t> UnreadableNumbers;  // the first few, counted from 1 per source
    std::vector<std::string> Problems;  // one line per file that could not be made
    bool Cancelled = false;
    std::string Error;  // why the tool stopped or refused; empty when it ran to its end
    std::string Target;  // the folder or file written into
    std::map<std::string, std::int64_t> AppendsPerFile;  // each file written into, with its texts
    std::vector<TUnwrittenTexts> Unwritten;  // per file, the first few files

    // Ran to its end and every game it meant to write was written.
    bool Complete() const { return !Cancelled && Error.empty() && NotWritable == 0 && NotWritten == 0; }
    void AddUnreadable(std::int64_t number);
    void AddProblem(const std::string& problem);
    // A text handed over for fileName.
    void AddAppend(const std::string& fileName);
    // Texts handed over for fileName that did not reach it.
    void AddUnwritten(const std::string& fileName, std::int64_t texts, const std::string& reason);
};

// The words of the report's lines; English unless the caller gives its own. "%1" stands
// for the number of games reached (Cancelled) or of files not listed (MoreFiles).
struct TReportWords {
    std::string Games = "games";
    std::string Written = "written";
    std::string NotWritten = "not written";
    std::string Appends = "appends";
    std::string Unfiled = "not filed, no category (no opening found or no moves)";
    std::string NotWritable = "not filed, the category file could not be made";
    std::string CopiedAsTheyStand = "unreadable, copied as they stand";
    std::string LeftOut = "unreadable, left out";
    std::string Duplicates = "duplicates, left out";
    std::string Cancelled = "cancelled: the games after game %1 were not reached";
    std::string Stopped = "stopped";
    std::string Into = "into";
    std::string Files = "files";
    std::string MoreFiles = "%1 more files";
};

// A few lines for the user: how many games were written and how many not (with the
// reason), the folder or file written into, and what was left out. Writing into several
// files, the files with the most games follow, named below the target folder, and the
// files that did not get theirs. Where a game went to two files, the texts count.
std::vector<std::string> ReportLines(const TFileToolReport& report, const TReportWords& words = {});
