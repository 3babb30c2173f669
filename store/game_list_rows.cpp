// Rows of the game list: the header of a row's game, sorting, choosing a game.
#include <algorithm>
#include <cctype>

#include "rules/squares.h"
#include "store/game_list.h"
#include "store/key_quicksort.h"
#include "store/text_trim.h"

namespace {

// Only the line is upper-cased, so the prefix must already be upper case: "[WHITE " matches
// "[White ".
bool StartsWithUpperCased(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != prefix[i]) return false;
    return true;
}

// The next line of text from pos; a line ends at LF, CR LF or a lone CR.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    // With no line end left, npos is capped to the text's size, and the line runs to the end.
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end;
    // CR LF is consumed as one line end; a lone CR or LF ends a line alone.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    return line;
}

}  // namespace

// onlyPrefix (a tag's upper-case "[NAME " prefix) limits the reading to that tag, which
// is all a sort key needs.
void TGameList::SplitIntoHeader(const std::string& text, TEventData& header, std::string_view onlyPrefix) {
    // header_ and the sort's scratch record are reused, so clearing keeps the previous game's tags
    // out.
    ResetEventData(header);
    if (text.empty()) {
        // A game whose text could not be read shows as the row "Error ...".
        header.White = "Error";
        header.Black = "...";
        return;
    }
    bool inTags = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view line = NextLine(text, pos);
        if (!inTags) {
            header.MoveText.append(line).append("\r\n");
            continue;
        }
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed.front() != '[') {
            // A sort key needs only the tags, so reading stops where they end.
            if (!onlyPrefix.empty()) return;
            // The line that ends the tags, usually the blank one, is not itself copied into
            // MoveText.
            inTags = false;
        } else if (onlyPrefix.empty() || StartsWithUpperCased(trimmed, onlyPrefix)) {
            ParseTagLine(header, std::string(trimmed));
        }
    }
}

bool TGameList::LoadRowHeader(std::int64_t entry) {
    std::string text;
    std::int32_t gameID = -1;
    GetGame(entry, gameID, text);
    SplitIntoHeader(text, header_, {});
    // A record store keeps the deleted flag outside the text, so the game is read again just for
    // it.
    if (IsRecordStore()) {
        std::string ignored;
        bool deleted = false;
        store_->ReadGame(entry, ignored, deleted);
        header_.Deleted = deleted;
    }
    return true;
}

bool TGameList::SortStep() {
    // Progress is reported only when the percentage changes.
    const int percent = Percent(++stepsDone_, stepsTotal_);
    if (percent == lastPercent_) return true;
    lastPercent_ = percent;
    return Trace(percent, TCancelMode::cmNoCancel);
}

void TGameList::SortBy(TSortKey key) {
    // Ignored while busy, with no file open, or when there are no rows.
    if (Busy() || !FileOpen() || RowCount() == 0) return;
    busy_ = true;
    stepsDone_ = 0;
    lastPercent_ = -1;
    // Choosing the current key again reverses the rows; choosing file order again does nothing.
    if (key != sortKey_)
        SortByNewKey(key);
    else if (key != TSortKey::FileOrder)
        ReverseRows();
    busy_ = false;
    Trace(0, TCancelMode::cmCancelDenied);
}

// Every row goes back to file order first, so equal keys keep no trace of an earlier sort.
void TGameList::SortByNewKey(TSortKey key) {
    sortKey_ = key;
    rows_.BackToFileOrder();
    if (key == TSortKey::FileOrder) return;
    const std::int64_t rowCount = RowCount();
    // Two steps per row: one while reading the keys, the rest counted by the quicksort.
    stepsTotal_ = 2 * rowCount;
    std::vector<std::string> keys(static_cast<std::size_t>(rowCount));
    TEventData scratch;
    std::string text;
    for (std::int64_t row = 0; row < rowCount; ++row) {
        std::int32_t gameID = -1;
        GetGame(EntryOfRow(row), gameID, text);
        SplitIntoHeader(text, scratch, SortKeyTagPrefix(key));
        keys[static_cast<std::size_t>(row)] = SortKeyText(scratch, key);
        // A cancel ends the sort here.
        if (!SortStep()) return;
    }
    // keys is indexed by row in file order and is sorted together with the order StartOrder
    // returns.
    QuickSortKeys(keys, rows_.StartOrder(), [this] { return SortStep(); });
}

void TGameList::ReverseRows() {
    // Rows still in file order get an explicit order to reverse first.
    if (rows_.InFileOrder()) rows_.StartOrder();
    auto& order = rows_.Order();
    stepsTotal_ = RowCount();
    // Swaps pairs from both ends toward the middle: 5 rows swap (0,4) and (1,3).
    for (std::size_t i = 0, j = order.size(); i + 1 < j; ++i, --j) {
        std::swap(order[i], order[j - 1]);
        if (!SortStep()) return;
    }
}

void TGameList::ChooseRow(std::int64_t row) {
    if (!FileOpen() || Busy()) return;
    std::string text;
    std::int32_t gameID = -1;
    GetGame(EntryOfRow(row), gameID, text);
    // The callback runs only when the game's text was read and it has a valid number.
    if (!text.empty() && gameID != -1 && OnPGNDblClick) OnPGNDblClick(text, gameID);
}
