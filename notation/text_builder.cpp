// BuildNotationText: walks the tree and writes the notation text (numbers, SAN, glyphs,
// markers, comments, bracketed variations) in display or export mode, numbering the
// moves and rebuilding the board at the cursor on the way.
#include <charconv>
#include <iterator>
#include <string>

#include "notation/comments.h"
#include "notation/notation.h"

// One pass over the tree. ply_ counts half-moves, with odd plies White's. level_ is the depth of
// the variation being written. The three flags decide whether the next move gets its number. Text
// goes straight into the notation's NotationText, held by reference.
class TTextBuilder {
public:
    explicit TTextBuilder(TNotation& notation) : n_(notation), text_(notation.NotationText) {}
    void Build();

private:
    void appendHeadline();
    void appendSitePart();
    void lineBreak(TLineFont font);
    void appendLine(PBaum node);
    void appendNumber(const TBaum& node);
    void appendComment(TBaum& node);
    void appendVariations(const TBaum& node);

    TNotation& n_;
    std::string& text_;
    std::int32_t ply_ = 0;
    std::int32_t level_ = 0;
    bool needNumber_ = true;
    bool afterVariation_ = false;
    bool variationStart_ = false;
    bool inMainLine_ = true;
    // The board and move seen when the walk passes the notation's CurrentNode; Build puts them
    // back into CurrentBoard and CurrentZug at the end.
    TSchachbrett boardAtCursor_{};
    TZug zugAtCursor_;
};

namespace {

// The movetext ends with one of the four PGN results; any other Result tag value (which
// the tag keeps) is written as "*", since read back it could pass for a move.
std::string_view terminationMarker(std::string_view result) {
    for (const std::string_view marker : {"1-0", "0-1", "1/2-1/2", "*"})
        if (result == marker) return marker;
    return "*";
}

}  // namespace

void TTextBuilder::Build() {
    n_.LineEntries.clear();
    n_.CommentEntries.clear();
    n_.LayoutNodes.clear();
    n_.CurrentInMainLine = true;
    boardAtCursor_ = n_.StartPosition;
    zugAtCursor_ = n_.StartZug;
    // Set one below the first move's ply, since appendLine adds one before each move. With Black
    // to move at move 5 it is 2*4+1 = 9, so the first node gets ply 10: even, a Black move, number
    // (10+1)/2 = 5.
    ply_ = 2 * (n_.StartMoveNumber - 1) + (n_.StartZug.SideToMove == Black ? 1 : 0);
    n_.CurrentBoard = n_.StartPosition;
    text_.clear();
    n_.HeadlineLength = 0;
    if (n_.Ueberschrift) {
        appendHeadline();
        n_.HeadlineLength = static_cast<std::int32_t>(text_.size());
    } else {
        // Without a headline the first character still needs a line entry. Line-entry keys are
        // 1-based text positions.
        n_.LineEntries[1] = TLineFont::Main;
    }
    if (!n_.GameComment.empty()) {
        // The entry holds the comment's 1-based start position and its length.
        n_.CommentEntries.emplace_back(static_cast<std::int32_t>(text_.size()) + 1,
                                       static_cast<std::int32_t>(n_.GameComment.size()));
        text_ += n_.GameComment;
        text_ += ' ';
    }
    if (n_.RootLine != nullptr) appendLine(n_.RootLine->First);
    const std::int32_t pastEnd = static_cast<std::int32_t>(text_.size()) + 1;
    // A break is added first unless a line already begins just past the text, so the result gets
    // its own line either way.
    if (n_.LineEntries.empty() || n_.LineEntries.rbegin()->first != pastEnd) lineBreak(TLineFont::HeadLine);
    lineBreak(TLineFont::HeadLine);
    // In export mode only a PGN result may end the movetext; on screen the tag is shown as it
    // stands.
    text_ += n_.ExportMode ? terminationMarker(n_.Header.Result) : std::string_view(n_.Header.Result);
    // The walk leaves CurrentBoard and CurrentZug wherever the last MakeZug put them; the cursor's
    // position is restored here.
    n_.CurrentBoard = boardAtCursor_;
    n_.CurrentZug = zugAtCursor_;
}

void TTextBuilder::lineBreak(TLineFont font) {
    text_ += ' ';
    // The new line starts at the character after the blank just written, 1-based.
    n_.LineEntries[static_cast<std::int32_t>(text_.size()) + 1] = font;
}

void TTextBuilder::appendSitePart() {
    const TEventData& h = n_.Header;
    // A site of "?" counts as unknown, like an empty one.
    const bool hasSite = !h.Site.empty() && h.Site != "?";
    if (hasSite) text_ += h.Site;
    if (hasSite && h.Year != 0) text_ += ", ";
    if (h.Year != 0) text_ += std::to_string(h.Year);
}

// Players and result on one line, event, site and year on the next.
void TTextBuilder::appendHeadline() {
    const TEventData& h = n_.Header;
    n_.LineEntries[1] = TLineFont::HeadLine;
    text_ += h.White;
    if (!h.White.empty() && !h.Black.empty()) text_ += " - ";
    text_ += h.Black;
    if (h.Result != "*") text_ += "  " + h.Result;
    lineBreak(TLineFont::HeadLine);
    const bool hasEvent = !h.Event.empty() && h.Event != "?";
    const bool hasSitePart = (!h.Site.empty() && h.Site != "?") || h.Year != 0;
    if (hasEvent) {
        text_ += h.Event;
        if (hasSitePart) text_ += ", ";
    }
    if (hasSitePart) appendSitePart();
    lineBreak(TLineFont::Main);
}

void TTextBuilder::appendNumber(const TBaum& node) {
    // White's moves always get a number. A Black move gets one at the start of the text, right
    // after a variation, or as the first move of one, written with "..." (e.g. "12...").
    const bool white = ply_ % 2 == 1;
    if (white || needNumber_ || afterVariation_ || variationStart_) {
        char digits[16];
        const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), node.MoveNumber);
        text_.append(digits, written.ptr).append(white ? "." : "...");
    }
    // Each flag holds for one move only.
    needNumber_ = afterVariation_ = variationStart_ = false;
}

void TTextBuilder::appendComment(TBaum& node) {
    std::string& comment = node.Comment;
    // Two characters are taken by the braces alone, so shorter or equal comments have nothing to
    // show.
    if (comment.size() <= 2) return;
    TidyComment(comment);
    // Plus two: one for the blank written first, one for 1-based positions.
    n_.CommentEntries.emplace_back(static_cast<std::int32_t>(text_.size()) + 2, static_cast<std::int32_t>(comment.size()));
    text_ += ' ';
    if (!n_.ExportMode) {
        text_ += comment;
        return;
    }
    // Comments joined on reading are written as separate comments again: the "|" between
    // them is no PGN and would turn into the glyph NAG $140.
    constexpr std::string_view kJoin = "} | {";
    std::size_t from = 0;
    // For example "{a} | {b}" becomes "{a} {b}".
    for (std::size_t at = comment.find(kJoin); at != std::string::npos; at = comment.find(kJoin, from)) {
        text_.append(comment, from, at - from).append("} {");
        from = at + kJoin.size();
    }
    text_.append(comment, from);
}

void TTextBuilder::appendVariations(const TBaum& node) {
    ++level_;
    for (PMoveLine line = node.Variations; line != nullptr; line = line->NextLine) {
        inMainLine_ = false;
        // Each variation replays from the board before node's move. The saved state is put back
        // after it, because its own moves change board, move and ply.
        const TSchachbrett savedBoard = n_.CurrentBoard;
        const TZug savedZug = n_.CurrentZug;
        const std::int32_t savedPly = ply_;
        // The variation's first move takes the same ply, and so the same number, as node.
        --ply_;
        variationStart_ = true;
        // Only the first two depths get fonts of their own; deeper variations stay in the font of
        // level 2.
        if (level_ <= 2) {
            const std::int32_t bracket = static_cast<std::int32_t>(text_.size()) + 2;
            // When a line entry sits at the current length, a line has just begun and the bracket
            // opens none of its own. An entry already at the bracket is still given the variation
            // font.
            const bool lineJustStarted = !n_.LineEntries.empty() &&
                                         n_.LineEntries.rbegin()->first == static_cast<std::int32_t>(text_.size());
            if (!lineJustStarted || n_.LineEntries.count(bracket) != 0)
                n_.LineEntries[bracket] = level_ == 1 ? TLineFont::Variation1 : TLineFont::Variation2;
        }
        text_ += level_ == 1 ? " [" : " (";
        if (line->First != nullptr) appendLine(line->First);
        // A line break left just past the variation's text, when it is the last entry, is dropped,
        // as are trailing blanks, so the closing bracket follows the last move on its line.
        const auto last = n_.LineEntries.find(static_cast<std::int32_t>(text_.size()) + 1);
        if (last != n_.LineEntries.end() && std::next(last) == n_.LineEntries.end()) n_.LineEntries.erase(last);
        while (!text_.empty() && text_.back() == ' ') text_.pop_back();
        text_ += level_ == 1 ? ']' : ')';
        // After a level-1 variation the main line resumes in its font and counts as main line
        // again; after level 2 the level-1 font resumes.
        if (level_ == 1) {
            n_.LineEntries[static_cast<std::int32_t>(text_.size()) + 2] = TLineFont::Main;
            inMainLine_ = true;
        } else if (level_ == 2) {
            n_.LineEntries[static_cast<std::int32_t>(text_.size()) + 2] = TLineFont::Variation1;
        }
        afterVariation_ = true;
        n_.CurrentBoard = savedBoard;
        n_.CurrentZug = savedZug;
        ply_ = savedPly;
    }
    --level_;
}

void TTextBuilder::appendLine(PBaum node) {
    const TGlyphTable& exportGlyphs = DefaultGlyphTable();
    for (; node != nullptr; node = node->Next) {
        ++ply_;
        // LayoutStart and LayoutLength span the node's marks, screen glyph, number, move and
        // export glyph, but not its comment.
        node->LayoutStart = static_cast<std::int32_t>(text_.size()) + 1;
        n_.LayoutNodes.push_back(node);
        // Ply 9 and ply 10 both give move 5.
        node->MoveNumber = (ply_ + 1) / 2;
        const TZug& zug = node->Zug;
        if (zug.NodeMarks & MarkBegin) text_ += '>';
        if (!n_.ExportMode && zug.ExtraNag != 0 && n_.DisplayGlyphs[zug.ExtraNag] != 0)
            text_ += static_cast<char>(n_.DisplayGlyphs[zug.ExtraNag]);
        appendNumber(*node);
        n_.CurrentZug = zug;
        // On screen a hidden move shows as "..."; export always writes the move.
        if (n_.ExportMode || !node->Hidden) {
            n_.AppendSan(n_.CurrentZug, text_);
            if (n_.ExportMode && zug.ExtraNag != 0 && exportGlyphs[zug.ExtraNag] != 0)
                text_ += static_cast<char>(exportGlyphs[zug.ExtraNag]);
        } else {
            text_ += "...";
        }
        if (zug.NodeMarks & MarkEnd) text_ += '<';
        node->LayoutLength = static_cast<std::int32_t>(text_.size()) - node->LayoutStart + 1;
        appendComment(*node);
        if (node->Variations != nullptr) appendVariations(*node);
        // The move is played only after its variations are written, since they start from the
        // position before it.
        n_.MakeZug();
        // The board stored here is the one after the cursor's move.
        if (node == n_.CurrentNode) {
            boardAtCursor_ = n_.CurrentBoard;
            zugAtCursor_ = n_.CurrentZug;
            n_.CurrentInMainLine = inMainLine_;
        }
        text_ += ' ';
    }
    n_.ErrorReported = false;
}

void TNotation::BuildNotationText() {
    TTextBuilder builder(*this);
    builder.Build();
    // The layout callback runs for the display text only.
    if (!ExportMode && OnLayout) OnLayout(*this);
}

void TNotation::SetEnglish(bool value) {
    // A change of language re-lays the text only when the value changes; SetUeberschrift always
    // does.
    if (English == value) return;
    English = value;
    Relayout();
}

void TNotation::SetUeberschrift(bool value) {
    Ueberschrift = value;
    Relayout();
}
