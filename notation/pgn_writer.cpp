// GetPGN: the tag section and the movetext of the game as PGN text.
#include "notation/notation.h"
#include "notation/pgn_conversion.h"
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
        }
    }
    ExportModeScope(const ExportModeScope&) = delete;
    ExportModeScope& operator=(const ExportModeScope&) = delete;

private:
    TNotation& n_;
};

}  // namespace

std::string TNotation::tagSectionText() const {
    std::string fen;
    if (StartPosition != StartBoard || StartZug.SideToMove != White)
        fen = PositionToFEN(StartPosition, StartZug, StartMoveNumber, nullptr);
    return TagSection(Header, fen);
}

std::string TNotation::GetPGN() {
    std::string movetext;
    {
        ExportModeScope scope(*this);
        if (!buildPgnMovetext(movetext)) {
            BuildNotationText();
            std::string_view text = NotationText;
            if (Ueberschrift) text.remove_prefix(std::min<std::size_t>(HeadlineLength, text.size()));
            movetext = ConvertToPgnMovetext(text);
        }
    }
    TidyOtherTags();
    std::string pgn = tagSectionText();
    pgn.reserve(pgn.size() + movetext.size() + 2);
    pgn += movetext;
    if (!movetext.empty() && !movetext.ends_with("\r\n")) pgn += "\r\n";
    return pgn;
}

void TNotation::GetPGN(std::string& s) { s = GetPGN(); }
