#include "classify/file_tool_report.h"

#include <algorithm>

namespace {

constexpr std::size_t ListedAtMost = 20;

std::string Numbers(const std::vector<std::int64_t>& numbers, std::int64_t total) {
    std::string text;
    for (std::int64_t number : numbers) text += (text.empty() ? "" : ", ") + std::to_string(number);
    if (total > std::int64_t(numbers.size())) text += ", ...";
    return text;
}

}  // namespace

void TFileToolReport::AddUnreadable(std::int64_t number) {
    ++Unreadable;
    if (UnreadableNumbers.size() < ListedAtMost) UnreadableNumbers.push_back(number);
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
    std::vector<std::string> lines;
    lines.push_back(count(words.Games, report.Games) + ", " + count(words.Written, report.Written) +
                    (report.Appends != report.Written ? " (" + std::to_string(report.Appends) + " " + words.Appends + ")" : ""));
    if (report.Unfiled > 0) lines.push_back(count(words.Unfiled, report.Unfiled));
    if (report.NotWritable > 0) lines.push_back(count(words.NotWritable, report.NotWritable));
    if (report.CopiedAsTheyStand > 0)
        lines.push_back(unreadable(words.CopiedAsTheyStand, report.CopiedAsTheyStand));
    else if (report.Unreadable > 0)
        lines.push_back(unreadable(words.LeftOut, report.Unreadable));
    for (const std::string& problem : report.Problems) lines.push_back(problem);
    if (report.Cancelled) {
        std::string cancelled = words.Cancelled;
        if (const std::size_t at = cancelled.find("%1"); at != std::string::npos)
            cancelled.replace(at, 2, std::to_string(report.Games));
        lines.push_back(cancelled);
    }
    if (!report.Error.empty()) lines.push_back(words.Stopped + ": " + report.Error);
    return lines;
}
