#include "classify/file_tools/sorted_copy.h"

#include "classify/output/tool_target.h"
#include "classify/work_copy/work_copy.h"

namespace {

// Sorts the list, telling whether its progress reports asked to cancel.
bool SortWatchingCancel(TGameList& list, TSortKey key) {
    bool cancelled = false;
    TPGNTraceEvent outer = list.OnPGNTrace;
    list.OnPGNTrace = [&](int percent, TCancelMode& mode) {
        if (outer) outer(percent, mode);
        cancelled = cancelled || mode == TCancelMode::cmCancel;
    };
    list.SortBy(key);
    list.OnPGNTrace = outer;
    return !cancelled;
}

}  // namespace

TFileToolReport WriteListToFile(TGameList& list, const std::string& target, const TToolProgress& progress,
                                bool onlyFiltered) {
    const TGameFilter* filter = onlyFiltered ? list.Filter() : nullptr;
    TFileToolReport report;
    report.Target = target;
    TToolTarget into;
    if (!into.Open(target, report)) return report;
    const std::int64_t rows = list.RowCount();
    std::string text;
    std::int32_t gameID = -1;
    for (std::int64_t row = 0; row < rows; ++row) {
        if (progress && !progress(row, rows)) {
            report.Cancelled = true;
            return report;
        }
        const std::int64_t entry = list.EntryOfRow(row);
        if (!list.IsLiveEntry(entry) || (filter != nullptr && !filter->Contains(entry))) continue;
        ++report.Games;
        if (!list.GetGame(entry, gameID, text)) {
            report.AddUnreadable(row + 1);
            continue;
        }
        if (!into.Add(text, row + 1, report)) return report;
    }
    if (progress) progress(rows, rows);
    return report;
}

TFileToolReport WriteSortedCopy(TGameList& list, TSortKey key, const std::string& target, const TToolProgress& progress) {
    TFileToolReport refused;
    refused.Target = target;
    if (!list.FileOpen()) refused.Error = "no file is open";
    else if (list.Busy()) refused.Error = "another operation of the list is running";
    else if (list.ScanIncomplete()) refused.Error = "the file's index is incomplete (its scan was cancelled)";
    else if (IsSameFile(target, list.CurrentFileName())) refused.Error = "the copy cannot go into the file it is made from";
    if (!refused.Error.empty()) return refused;

    const TSortKey earlier = list.SortKey();
    TFileToolReport report;
    if (SortWatchingCancel(list, key)) {
        report = WriteListToFile(list, target, progress);
    } else {
        report.Target = target;
        report.Cancelled = true;
    }
    list.SortBy(earlier);
    return report;
}

TFileToolReport WriteFilteredCopy(TGameList& list, const std::string& target, const TToolProgress& progress) {
    TFileToolReport refused;
    refused.Target = target;
    if (!list.FileOpen() || list.Filter() == nullptr) refused.Error = "no search has filtered the list";
    else if (list.Busy()) refused.Error = "another operation of the list is running";
    else if (IsSameFile(target, list.CurrentFileName())) refused.Error = "the copy cannot go into the file it is made from";
    if (!refused.Error.empty()) return refused;
    return WriteListToFile(list, target, progress, true);
}
