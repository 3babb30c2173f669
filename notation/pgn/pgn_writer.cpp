// GetPGN: the tag section and the movetext of the game as PGN text.
#include <algorithm>

#include "notation/game/notation.h"
#include "notation/game/pgn_conversion.h"
#include "rules/fen.h"
#include "rules/position.h"

namespace {

// Export mode lasts for one build; display mode and its layout come back even when the
// build throws (a batch writer that lays nothing out drops the export text instead).
class ExportModeScope {
public:
    explicit ExportModeScope(TNotation& notation) : n_(notation) { n_.ExportMode = true; }
    ~ExportModeScope() {
        n_.ExportMode = false;
        if (n_.LayoutOnLoad) {
            n_.BuildNotationText();
        } else {
            n_.NotationText.clear();
            n_.LineEntries.clear();
            n_.CommentEntries.clear();
            n_.ClockEntries.clear();
        }
    }
    ExportModeScope(const ExportModeScope&) = delete;
    ExportModeScope& operator=(const ExportModeScope&) = delete;

private:
    TNotation& n_;
};

}  // namespace

// The FEN as read while it still gives the start position, so that its own wording
// (counters, an en-passant square) stays.
bool TNotation::fenGivesStart() const {
    if (Header.FEN.empty()) return false;
    TSchachbrett board = EmptyBoard;
    TZug zug;
    std::int16_t moveNumber = 1;
    return FENToPosition(Header.FEN, board, zug, nullptr, moveNumber) && board == StartPosition &&
           zug.SideToMove == StartZug.SideToMove && zug.CastlingRights == StartZug.CastlingRights &&
           zug.EnPassantSquare == StartZug.EnPassantSquare &&
           std::max<std::int16_t>(moveNumber, 1) == StartMoveNumber;
}

std::string TNotation::tagSectionText(std::string_view lineEnd) const {
    std::string fen;
    if (fenGivesStart()) fen = Header.FEN;
    else if (!IsStandardStart(StartPosition, StartZug, StartMoveNumber))
        fen = PositionToFEN(StartPosition, StartZug, StartMoveNumber, nullptr);
    // A PlyCount follows the moves only once they changed: a count the file got wrong stays.
    const std::int32_t plies = MainLineLength();
    return TagSection(Header, fen, plies == PliesAsRead ? -1 : plies, lineEnd);
}

std::string TNotation::GetPGN() { return GetPGN("\r\n"); }

std::string TNotation::GetPGN(std::string_view lineEnd) {
    std::string movetext;
    {
        ExportModeScope scope(*this);
        if (!buildPgnMovetext(movetext, lineEnd)) {
            BuildNotationText();
            std::string_view text = NotationText;
            if (Ueberschrift) text.remove_prefix(std::min<std::size_t>(HeadlineLength, text.size()));
            movetext = ConvertToPgnMovetext(text, lineEnd);
        }
    }
    OneBlankBeforeTheResult(movetext);  // the builder's text is not converted
    TidyOtherTags();
    std::string pgn = tagSectionText(lineEnd);
    pgn.reserve(pgn.size() + movetext.size() + lineEnd.size());
    pgn += movetext;
    if (!movetext.empty()) {
        // Blanks after the last word go, as at every other line's end.
        const bool ended = movetext.ends_with(lineEnd);
        while (pgn.ends_with(' ') || pgn.ends_with('\t')) pgn.pop_back();
        if (!ended) pgn += lineEnd;
    }
    return pgn;
}

void TNotation::GetPGN(std::string& s) { s = GetPGN(); }
