#include "classify/output/file_tool_report.h"

#include <algorithm>

namespace {

constexpr std::size_t ListedAtMost = 20;
// Enough to show where most games of a classification went without a wall of lines.
constexpr std::size_t FilesListedAtMost = 10;

std::string Numbers(const std::vector<std::int64_t>& numbers, std::int64_t total) {
    std::string text;
    for (std::int64_t number : numbers) text += (text.empty() ? "" : ", ") + std::to_string(number);
    if (total > std::int64_t(numbers.size())) text += ", ...";
    return text;
}

std::string WithNumber(std::string text, std::int64_t number) {
    if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

// "B20.pgn: 12" for the files with the most texts, most first; the target folder left out.
std::vector<std::string> FileLines(const TFileToolReport& report, const TReportWords& words) {
    std::vector<std::pair<std::int64_t, std::string>> files;
    for (const auto& [fileName, count] : report.AppendsPerFile) files.emplace_back(count, fileName);
    const std::size_t shown = std::min(files.size(), FilesListedAtMost);
    std::partial_sort(files.begin(), files.begin() + std::ptrdiff_t(shown), files.end(),
                      [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    std::vector<std::string> lines{words.Files + ": " + std::to_string(files.size())};
    for (std::size_t i = 0; i < shown; ++i) {
        std::string name = files[i].second;
        if (name.starts_with(report.Target)) name.erase(0, report.Target.size());
        lines.push_back("  " + name + ": " + std::to_string(files[i].first));
    }
    if (files.size() > shown) lines.push_back("  " + WithNumber(words.MoreFiles, std::int64_t(files.size() - shown)));
    return lines;
}

// "games: 9, written: 7, not written: 2 (reason)"; counted in texts where a game went
// to two files: "games: 9, written: 9 (16 appends), not written: 2 appends (reason)".
std::string FirstLine(const TFileToolReport& report, const TReportWords& words) {
    const bool textPerGame = report.Appends == report.Written;
    const std::int64_t written = textPerGame ? report.Written - report.NotWritten : report.Written;
    std::string line = words.Games + ": " + std::to_string(report.Games) + ", " + words.Written + ": " + std::to_string(written);
    if (!textPerGame) line += " (" + std::to_string(report.Appends - report.NotWritten) + " " + words.Appends + ")";
    if (report.NotWritten == 0) return line;
    line += ", " + words.NotWritten + ": " + std::to_string(report.NotWritten) + (textPerGame ? "" : " " + words.Appends);
    if (!report.Unwritten.empty()) line += " (" + report.Unwritten.front().Reason + ")";
    return line;
}

}  // namespace

void TFileToolReport::AddAppend(const std::string& fileName) {
    ++Appends;
    ++AppendsPerFile[fileName];
}

void TFileToolReport::AddUnreadable(std::int64_t number) {
    ++Unreadable;
    if (UnreadableNumbers.size() < ListedAtMost) UnreadableNumbers.push_back(number);
}

void TFileToolReport::AddUnwritten(const std::string& fileName, std::int64_t texts, const std::string& reason) {
    NotWritten += texts;
    const auto same = std::find_if(Unwritten.begin(), Unwritten.end(),
                                   [&](const TUnwrittenTexts& file) { return file.FileName == fileName; });
    if (same != Unwritten.end()) {
        same->Texts += texts;
        same->Reason = reason;
    } else if (Unwritten.size() < ListedAtMost) {
        Unwritten.push_back({fileName, texts, reason});
    }
}

void TFileToolReport::AddProblem(const std::string& problem) {
    if (Problems.size() < ListedAtMost && std::find(Problems.begin(), Problems.end(), problem) == Problems.end())
        Problems.push_back(problem);
}

std::vector<std::string> ReportLines(const TFileToolReport& report, const TReportWords& words) {
    const auto count = [](const std::string& what, std::int64_t number) { return what + ": " + std::to_string(number); };
    const auto unreadable = [&](const std::string& what, std::int64_t number) {
        return count(what, number) + " (" + words.Games + " " + Numbers(report.UnreadableNumbers, report.Unreadable) + ")";
    };
    std::vector<std::string> lines{FirstLine(report, words)};
    if (report.Unfiled > 0) lines.push_back(count(words.Unfiled, report.Unfiled));
    if (report.NotWritable > 0) lines.push_back(count(words.NotWritable, report.NotWritable));
    if (report.Duplicates > 0) lines.push_back(count(words.Duplicates, report.Duplicates));
    if (report.CopiedAsTheyStand > 0)
        lines.push_back(unreadable(words.CopiedAsTheyStand, report.CopiedAsTheyStand));
    else if (report.Unreadable > 0)
        lines.push_back(unreadable(words.LeftOut, report.Unreadable));
    for (const std::string& problem : report.Problems) lines.push_back(problem);
    if (report.Cancelled) lines.push_back(WithNumber(words.Cancelled, report.Games));
    if (!report.Error.empty()) lines.push_back(words.Stopped + ": " + report.Error);
    if (!report.Target.empty()) lines.push_back(words.Into + ": " + report.Target);
    // One file that is the target itself (a sorted copy, a merge) needs no list.
    const bool onlyTheTarget = report.AppendsPerFile.size() == 1 && report.AppendsPerFile.begin()->first == report.Target;
    if (!report.AppendsPerFile.empty() && !onlyTheTarget)
        for (std::string& line : FileLines(report, words)) lines.push_back(std::move(line));
    // The first line gives the reason when the target alone missed texts.
    const bool onlyTheTargetMissed = report.Unwritten.size() == 1 && report.Unwritten.front().FileName == report.Target;
    if (!onlyTheTargetMissed)
        for (const TUnwrittenTexts& file : report.Unwritten)
            lines.push_back(words.NotWritten + ": " + file.FileName + " (" + std::to_string(file.Texts) + "): " + file.Reason);
    return lines;
}
