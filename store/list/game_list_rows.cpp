// Rows of the game list: the header of a row's game and choosing a game.
#include "store/list/game_list.h"
#include "store/tags/tag_section_reader.h"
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

bool TGameList::LoadRowTags(std::int64_t entry, std::span<const std::string_view> onlyTags) {
    // Enough for the tag section of nearly every game; a longer one is read up to a limit,
    // so that a damaged "game" of any size costs no more than that.
    constexpr std::int64_t HeadBytes = 4096, TagSectionLimit = 1 << 20;
    for (const std::int64_t limit : {HeadBytes, TagSectionLimit}) {
        std::string_view text;
        bool complete = false;
        if (!GameHead(entry, limit, text, complete)) return LoadRowHeader(entry);
        // A head that ends inside the tag section may have cut its last line.
        if (ReadRowTags(text, complete, header_, onlyTags) || limit == TagSectionLimit) break;
    }
    header_.MoveText.clear();
    return true;
}

void TGameList::ChooseRow(std::int64_t row) {
    if (!FileOpen() || Busy()) return;
    std::string text;
    std::int32_t gameID = -1;
    GetGame(EntryOfRow(row), gameID, text);
    if (!text.empty() && gameID != -1 && OnPGNDblClick) OnPGNDblClick(text, gameID);
}
