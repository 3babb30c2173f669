// LoadGame: the tag section and the movetext of one PGN game into the tree.
#include <algorithm>
#include <exception>

#include "notation/game/notation.h"
#include "notation/pgn/movetext_parser.h"
#include "notation/position/castling.h"
#include "rules/fen.h"
#include "store/tags/tag_section_reader.h"
#include "store/text/byte_search.h"
#include "store/text/text_trim.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts text into lines at LF, CR LF or CR.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        line = NextLine(text_, pos_);
        return true;
    }
    // The first line that is not empty once trimmed, without consuming it.
    std::string_view peekNonEmpty() const {
        LineReader copy = *this;
        std::string_view line;
        while (copy.next(line))
            if (!trimmed(line).empty()) return trimmed(line);
        return {};
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// End of the tag that opens line: the "]" after its quoted value (escaped quotes
// skipped), or npos when the line holds no complete tag.
std::size_t tagEnd(std::string_view line) {
    std::size_t quote = line.find('"');
    if (quote == std::string_view::npos) return line.find(']');
    for (quote = FindFirstOf3(line, quote + 1, '"', '\\', '"'); quote < line.size() && line[quote] != '"';)
        quote = FindFirstOf3(line, quote + 2, '"', '\\', '"');
    if (quote >= line.size()) return std::string_view::npos;
    return line.find(']', quote);
}

}  // namespace

// Reads the tags of one line into the header; returns what follows them on the line
// (the start of the movetext when tags and moves share a line).
std::string_view TNotation::readTagLine(std::string_view line) {
    while (!line.empty() && line.front() == '[') {
        const std::size_t end = tagEnd(line);
        if (end == std::string_view::npos) {
            if (TagLineWanted(line, OnlyTags)) ParseTagLine(Header, line);
            return {};
        }
        if (TagLineWanted(line, OnlyTags)) ParseTagLine(Header, line.substr(0, end + 1));
        line = trimmed(line.substr(end + 1));
    }
    return line;
}

// The movetext without its "%" escape lines; a view of text itself when it has none.
std::string_view TNotation::withoutEscapeLines(std::string_view movetext) {
    bool hasEscape = false;
    for (std::size_t at = movetext.find('%'); at != std::string_view::npos && !hasEscape;
         at = movetext.find('%', at + 1))
        hasEscape = at == 0 || movetext[at - 1] == '\n' || movetext[at - 1] == '\r';
    if (!hasEscape) return movetext;
    movetextBuffer_.clear();
    LineReader lines(movetext);
    std::string_view line;
    while (lines.next(line))
        if (line.empty() || line.front() != '%') movetextBuffer_.append(line).push_back('\n');
    return movetextBuffer_;
}

std::string_view TNotation::readTagsAndMovetext(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, 3) == kByteOrderMark) text.remove_prefix(3);
    LineReader lines(text);
    std::string_view line;
    bool found = false;
    while (!found && lines.next(line)) found = trimmed(line).substr(0, 1) == "[";
    if (!found) return {};
    // Tag section; an empty line inside it (some exporters write one) does not end it.
    std::string_view rest = readTagLine(trimmed(line));
    const char* movetextStart = rest.empty() ? nullptr : rest.data();
    while (movetextStart == nullptr && lines.next(line)) {
        const std::string_view tag = trimmed(line);
        if (tag.empty() && lines.peekNonEmpty().substr(0, 1) == "[") continue;
        if (tag.empty() || tag.front() != '[') {
            movetextStart = line.data();
            break;
        }
        rest = readTagLine(tag);
        if (!rest.empty()) movetextStart = rest.data();
    }
    TidyOtherTags();
    // The movetext runs from what follows the tags to the end of the text; line ends stay
    // in it, since ";" comments run to them.
    if (movetextStart == nullptr) return {};
    return withoutEscapeLines(text.substr(static_cast<std::size_t>(movetextStart - text.data())));
}

std::string TNotation::ReadErrorText() const {
    std::string text = English ? "Error reading moves" : "Beim Einlesen der Züge ist ein Fehler aufgetreten";
    return ReadErrorDetail.empty() ? text + "." : text + ": " + ReadErrorDetail;
}

int TNotation::LoadGame(std::string_view text) {
    int result = 0;
    ReadErrorDetail.clear();
    try {
        auto handler = std::move(OnMoveChange);
        OnMoveChange = nullptr;
        ResetGame();
        OnMoveChange = std::move(handler);
        FreeLine(RootLine);  // the relayout below covers the one NewGame would do here
        receivingLine_ = nullptr;
        // A zero byte ends the text read; what follows it must be padding.
        const std::size_t zero = text.find('\0');
        const bool textAfterZero = zero != std::string_view::npos && !TrimPadding(text.substr(zero)).empty();
        text = text.substr(0, zero);
        const std::string_view movetext = trimmed(readTagsAndMovetext(text));
        if (!Header.FEN.empty()) {
            std::int16_t moveNumber = static_cast<std::int16_t>(StartMoveNumber);
            if (FENToPosition(Header.FEN, StartPosition, StartZug, nullptr, moveNumber))
                StartMoveNumber = static_cast<std::uint16_t>(std::max<std::int16_t>(moveNumber, 1));
        }
        bool failed = !movetext.empty() && ParseMovetext(movetext);
        if (!failed && textAfterZero) {
            ReadErrorDetail = "text after a zero byte";
            failed = true;
        }
        if (failed) {
            result = -1;
            ErrorReported = true;
            fireError(English ? "Error reading moves." : "Beim Einlesen der Züge ist ein Fehler aufgetreten.");
        }
    } catch (const std::exception& e) {
        result = -1;
        ReadErrorDetail = e.what();
    }
    CurrentNode = nullptr;
    PliesAsRead = MainLineLength();
    if (LayoutOnLoad) {
        Relayout();
    } else {
        NotationText.clear();
        LineEntries.clear();
        CommentEntries.clear();
        ClockEntries.clear();
        CurrentBoard = StartPosition;
        CurrentZug = StartZug;
        CurrentInMainLine = true;
    }
    fireMoveChangeAtStart();
    return result;
}

bool TNotation::ParseMovetext(std::string_view movetext) {
    FreeLine(RootLine);
    RootLine = pool_.NewLine();
    receivingLine_ = RootLine;
    CurrentNode = nullptr;
    CurrentBoard = StartPosition;
    CheckShuffledStart();
    checkState_ = -1;
    pieces_.Rebuild(CurrentBoard);
    TMovetextParser parser(*this, movetext);
    const bool failed = !parser.Run();
    checkState_ = -1;
    pieces_.Invalidate();
    if (RootLine != nullptr && RootLine->First == nullptr) FreeLine(RootLine);
    receivingLine_ = nullptr;
    return failed;
}
