#include "classify/file_tools/file_merge.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "classify/duplicates/duplicate_search.h"

#include "classify/output/tool_target.h"
#include "classify/work_copy/work_copy.h"
#include "notation/game/notation.h"
#include "store/list/game_list.h"
#include "store/packed/packed_format.h"

namespace {

std::string RefusedTarget(const std::vector<std::string>& sources, const std::string& target,
                          const std::vector<std::string>& forbidden) {
    if (sources.empty()) return "no file to merge";
    if (IsPackedFileName(target)) return "the target " + target + " is compressed and only read; merge into a .pgn file";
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
    // Games by source number and entry that are left out as duplicates.
    std::set<std::pair<std::size_t, std::int64_t>> Skipped;

    // False when the merge must end (an unreadable source, a cancel).
    bool MergeSource(std::size_t number, const std::string& source) {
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
            if (Skipped.count({number, entry}) != 0) {
                ++report_.Duplicates;
                continue;
            }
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

namespace {

// The source games to leave out: every copy of a game the target holds, and of each group
// within the sources all but the game kept. Sources count from 0; false when the search
// stopped.
bool FindSkipped(const std::vector<std::string>& sources, const std::string& target, const TToolProgress& progress,
                 std::set<std::pair<std::size_t, std::int64_t>>& skipped, TFileToolReport& report) {
    std::vector<std::string> files;
    std::error_code error;
    const bool targetHasGames = std::filesystem::file_size(target, error) > 0 && !error;
    if (targetHasGames) files.push_back(target);
    files.insert(files.end(), sources.begin(), sources.end());
    const std::size_t first = targetHasGames ? 1 : 0;
    const TDuplicateSearch search = FindDuplicateGames(files, progress);
    report.Cancelled = search.cancelled;
    report.Error = search.error;
    if (search.cancelled || !search.error.empty()) return false;
    for (const TDuplicateGroup& group : search.groups) {
        const bool inTarget = std::any_of(group.games.begin(), group.games.end(),
                                          [&](std::size_t game) { return search.games[game].file < first; });
        for (std::size_t at = inTarget ? 0 : 1; at < group.games.size(); ++at) {
            const TGameRef& ref = search.games[group.games[at]];
            if (ref.file >= first) skipped.insert({ref.file - first, ref.entry});
        }
    }
    return true;
}

}  // namespace

TFileToolReport MergeFiles(const std::vector<std::string>& sources, const std::string& target,
                           const std::vector<std::string>& forbidden, const TToolProgress& progress,
                           bool skipDuplicates) {
    TFileToolReport report;
    report.Target = target;
    report.Error = RefusedTarget(sources, target, forbidden);
    if (!report.Error.empty()) return report;
    std::set<std::pair<std::size_t, std::int64_t>> skipped;
    if (skipDuplicates && !FindSkipped(sources, target, progress, skipped, report)) return report;
    TToolTarget into;
    if (!into.Open(target, report)) return report;
    TMerger merger(into, progress, report);
    merger.Skipped = std::move(skipped);
    std::int64_t total = 0;
    for (const std::string& source : sources) {
        std::error_code error;
        total += std::int64_t(std::filesystem::file_size(source, error));
    }
    merger.SetTotal(total);
    for (std::size_t number = 0; number < sources.size(); ++number)
        if (!merger.MergeSource(number, sources[number])) return report;
    if (progress) progress(total, total);
    return report;
}
