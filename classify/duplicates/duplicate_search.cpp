#include "classify/duplicates/duplicate_search.h"

#include <algorithm>

#include "notation/game/notation.h"
#include "store/list/game_list.h"

namespace {

void PrepareNotation(TNotation& notation) {
    notation.LayoutOnLoad = false;  // only the main line is looked at
    notation.OnlyTags = {"[FEN ", "[WHITE ", "[BLACK ", "[DATE "};
}

bool OpenToRead(TGameList& list, const std::string& fileName, std::string& error) {
    list.SetReadingOnly(true);
    list.BeforeCreatePGNFile = [](const std::string&, bool& create) { create = false; };
    const TOpenResult result = list.OpenFile(fileName);
    if (result == TOpenResult::Opened || result == TOpenResult::Unchanged) {
        list.SetKeepOpen(true);
        return true;
    }
    error = list.LastError().empty() ? "cannot read the games of " + fileName : list.LastError();
    return false;
}

class TSearcher {
public:
    TSearcher(TDuplicateSearch& search, const TToolProgress& progress) : search_(search), progress_(progress) {
        PrepareNotation(notation_);
    }

    bool ReadFingerprints(std::size_t file) {
        TGameList list;
        if (!OpenToRead(list, search_.files[file], search_.error)) return false;
        const std::int64_t entries = list.EntryCount();
        known_ += entries;
        for (std::int64_t entry = 0; entry < entries; ++entry) {
            if (!Tick()) return false;
            if (!list.IsLiveEntry(entry)) continue;
            search_.games.push_back({file, entry});
            const bool read = list.GetGame(entry, gameID_, text_) && notation_.LoadGame(text_) == 0;
            if (!read) ++search_.unreadable;
            grouping_.Add(read ? FingerprintOf(notation_, text_) : TGameFingerprint{}, read);
        }
        return true;
    }

    // The longer games that may hold a shorter copy, read again file by file.
    bool CheckPrefixes() {
        std::vector<std::size_t> candidates = grouping_.PrefixCandidates();
        std::vector<std::uint64_t> lines;
        for (std::size_t file = 0; file < search_.files.size() && !candidates.empty(); ++file) {
            TGameList list;
            if (!OpenToRead(list, search_.files[file], search_.error)) return false;
            for (const std::size_t game : candidates) {
                const TGameRef& ref = search_.games[game];
                if (ref.file != file) continue;
                if (!list.GetGame(ref.entry, gameID_, text_) || notation_.LoadGame(text_) != 0) continue;
                LinesOf(lines);
                grouping_.CheckPrefixes(game, lines);
            }
        }
        return true;
    }

    void Finish() { search_.groups = grouping_.Groups(); }

private:
    bool Tick() {
        if (progress_ && ++done_ % 256 == 0 && !progress_(done_, known_)) {
            search_.cancelled = true;
            return false;
        }
        return true;
    }

    void LinesOf(std::vector<std::uint64_t>& lines) {
        lines.clear();
        std::uint64_t line = LineStart(notation_);
        if (notation_.RootLine == nullptr) return;
        for (PBaum node = notation_.RootLine->First; node != nullptr; node = node->Next) {
            line = LineAfter(line, node->Zug);
            lines.push_back(line);
        }
    }

    TDuplicateSearch& search_;
    const TToolProgress& progress_;
    TNotation notation_;
    TDuplicateGrouping grouping_;
    std::string text_;
    std::int32_t gameID_ = -1;
    std::int64_t done_ = 0, known_ = 0;
};

}  // namespace

std::vector<bool> TDuplicateSearch::KeptGames() const {
    std::vector<bool> kept(games.size(), true);
    for (const TDuplicateGroup& group : groups)
        for (std::size_t at = 1; at < group.games.size(); ++at) kept[group.games[at]] = false;
    return kept;
}

TDuplicateSearch FindDuplicateGames(const std::vector<std::string>& files, const TToolProgress& progress) {
    TDuplicateSearch search;
    search.files = files;
    TSearcher searcher(search, progress);
    for (std::size_t file = 0; file < files.size(); ++file)
        if (!searcher.ReadFingerprints(file)) return search;
    if (searcher.CheckPrefixes()) searcher.Finish();
    return search;
}
