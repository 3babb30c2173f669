// Rows of the game list: the header of a row's game and choosing a game.
#include "store/list/game_list.h"
#include "store/tags/tag_section_reader.h"
#include "store/text/game_size_limit.h"
#include "store/text/text_trim.h"

namespace {

// Tag lines from the top while they begin with "["; the lines after the first that does
// not go to MoveText. A game without any text shows "Error" and "..." as its players.
void ReadHeader(std::string_view text, TEventData& header) {
    ResetEventData(header);
    if (text.empty()) {
        header.White = "Error";
        header.Black = "...";
        return;
    }
    const std::size_t movesStart = ParseTagSection(text, header);
    if (movesStart == std::string_view::npos) return;
    for (std::size_t pos = movesStart; pos < text.size();) header.MoveText.append(NextLine(text, pos)).append("\r\n");
}

}  // namespace

bool TGameList::LoadRowHeader(std::int64_t entry) {
    std::string text;
    std::int32_t gameID = -1;
    GetGame(entry, gameID, text);
    ReadHeader(text, header_);
    if (IsRecordStore()) {
        std::string_view ignored;
        bool deleted = false;
        GameView(entry, ignored, deleted);
        header_.Deleted = deleted;
    }
    return true;
}

bool TGameList::TagsFromHead(const THeadReader& readHead, std::span<const std::string_view> onlyTags) {
    // Enough for the tag section of nearly every game; a longer one is read up to a limit,
    // so that a damaged "game" of any size costs no more than that.
    constexpr std::int64_t HeadBytes = 4096, TagSectionLimit = 1 << 20;
    for (const std::int64_t limit : {HeadBytes, TagSectionLimit}) {
        std::string_view text;
        bool complete = false;
        if (!readHead(limit, text, complete)) return false;
        // A head that ends inside the tag section may have cut its last line.
        if (ReadRowTags(text, complete, header_, onlyTags) || limit == TagSectionLimit) break;
    }
    header_.MoveText.clear();
    return true;
}

bool TGameList::LoadRowTags(std::int64_t entry, std::span<const std::string_view> onlyTags) {
    const auto head = [&](std::int64_t limit, std::string_view& text, bool& complete) {
        return GameHead(entry, limit, text, complete);
    };
    return TagsFromHead(head, onlyTags) || LoadRowHeader(entry);
}

bool TGameList::FoundBytes(std::int64_t entry, std::int64_t limit, bool wholeOnly, std::string& bytes,
                           bool& complete, std::int32_t& gameID) {
    const auto gate = index_.HoldScanGate();
    TGameEntry game;
    if (!index_.FoundEntry(entry, game)) return false;
    complete = game.Length() <= limit;
    if (wholeOnly && !complete) return false;
    gameID = game.GameID;
    bytes.resize(static_cast<std::size_t>(std::min(limit, game.Length())));
    return scanReader_.ReadAllAt(game.StartOffset(), bytes.data(), std::int64_t(bytes.size()));
}

bool TGameList::GetFoundGame(std::int64_t entry, std::int32_t& gameID, std::string& text) {
    if (!Busy()) return GetGame(entry, gameID, text);
    text.clear();
    bool complete = false;
    readError_.clear();
    if (!FoundBytes(entry, GameSizeLimit, true, found_, complete, gameID)) {
        readError_ = complete ? "the game could not be read" : OversizedGameText;
        gameID = -1;
        return false;
    }
    text = TrimPadding(found_);
    if (text.empty()) gameID = -1;
    return !text.empty();
}

bool TGameList::LoadFoundRowTags(std::int64_t entry) {
    if (!Busy()) return LoadRowTags(entry);
    const auto head = [&](std::int64_t limit, std::string_view& text, bool& complete) {
        std::int32_t gameID = -1;
        if (!FoundBytes(entry, limit, false, found_, complete, gameID)) return false;
        text = found_;
        return true;
    };
    if (TagsFromHead(head, {})) return true;
    ReadHeader({}, header_);
    return false;
}

void TGameList::ChooseFoundGame(std::int64_t entry) {
    std::string text;
    std::int32_t gameID = -1;
    if (GetFoundGame(entry, gameID, text) && OnPGNDblClick) OnPGNDblClick(text, gameID);
}

void TGameList::ChooseRow(std::int64_t row) {
    if (!FileOpen() || Busy()) return;
    std::string text;
    std::int32_t gameID = -1;
    GetGame(EntryOfRow(row), gameID, text);
    if (!text.empty() && gameID != -1 && OnPGNDblClick) OnPGNDblClick(text, gameID);
}
