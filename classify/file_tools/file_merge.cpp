#include "classify/file_tools/file_merge.h"

#include <filesystem>

#include "classify/output/tool_target.h"
#include "classify/work_copy/work_copy.h"
#include "notation/game/notation.h"
#include "store/list/game_list.h"

namespace {

std::string RefusedTarget(const std::vector<std::string>& sources, const std::string& target,
                          const std::vector<std::string>& forbidden) {
    if (sources.empty()) return "no file to merge";
    for (const std::string& source : sources)
        if (IsSameFile(source, target)) return "the target " + target + " is one of the files to merge";
    for (const std::string& open : forbidden)
        if (IsSameFile(open, target)) return "the target " + target + " is the open file";
    return {};
}

class TMerger {
public:
    TMerger(TToolTarget& target, const TToolProgress& progress, TFileToolReport& report)
        : target_(target), progress_(progress), report_(report) {
        notation_.LayoutOnLoad = false;
        notation_.English = true;
    }

    void SetTotal(std::int64_t bytes) { totalBytes_ = bytes; }

    // False when the merge must end (an unreadable source, a cancel).
    bool MergeSource(const std::string& source) {
        TGameList list;
        list.SetReadingOnly(true);  // the sources are only read
        list.BeforeCreatePGNFile = [](const std::string&, bool& create) { create = false; };
        const TOpenResult opened = list.OpenFile(source);
        if (opened != TOpenResult::Opened) {
            report_.Error = (opened == TOpenResult::NotAFile ? "not a regular file: " : "cannot read ") + source;
            return false;
        }
        list.SetKeepOpen(true);
        std::error_code error;
        const std::int64_t entries = list.EntryCount();
        const std::int64_t size = std::int64_t(std::filesystem::file_size(source, error));
        std::string text;
        std::int32_t gameID = -1;
        for (std::int64_t entry = 0; entry < entries; ++entry) {
            // Progress in bytes over all sources, estimated from the entry's place.
            if (progress_ && !progress_(doneBytes_ + size * entry / entries, totalBytes_)) {
                report_.Cancelled = true;
                return false;
            }
            if (!list.IsLiveEntry(entry)) continue;  // a record store's deleted game
            ++report_.Games;
            if (!list.GetGame(entry, gameID, text)) {
                report_.AddUnreadable(entry + 1);
                continue;
            }
            if (!MergeGame(text, entry + 1)) return false;
        }
        doneBytes_ += size;
        return true;
    }

private:
    bool MergeGame(const std::string& text, std::int64_t number) {
        if (notation_.LoadGame(text) == 0) return target_.Add(notation_.GetPGN(), number, report_);
        // Written back, the game would lose the moves after the error.
        report_.AddUnreadable(number);
        ++report_.CopiedAsTheyStand;
        return target_.Add(text, number, report_);
    }

    TToolTarget& target_;
    const TToolProgress& progress_;
    TFileToolReport& report_;
    TNotation notation_;
    std::int64_t totalBytes_ = 0, doneBytes_ = 0;
};

}  // namespace

TFileToolReport MergeFiles(const std::vector<std::string>& sources, const std::string& target,
                           const std::vector<std::string>& forbidden, const TToolProgress& progress) {
    TFileToolReport report;
    report.Target = target;
    report.Error = RefusedTarget(sources, target, forbidden);
    if (!report.Error.empty()) return report;
    TToolTarget into;
    if (!into.Open(target, report)) return report;
    TMerger merger(into, progress, report);
    std::int64_t total = 0;
    for (const std::string& source : sources) {
        std::error_code error;
        total += std::int64_t(std::filesystem::file_size(source, error));
    }
    merger.SetTotal(total);
    for (const std::string& source : sources)
        if (!merger.MergeSource(source)) return report;
    if (progress) progress(total, total);
    return report;
}
