// BuildNotationText: walks the tree and writes the notation text (numbers, SAN, glyphs,
// markers, comments, bracketed variations) in display or export mode, numbering the
// moves and rebuilding the board at the cursor on the way. In export mode the text can
// go straight to PGN movetext instead, converted piece by piece as it is made.
#include <charconv>
#include <iterator>
#include <string>

#include "notation/game/notation.h"
#include "notation/game/pgn_conversion.h"
#include "notation/game/shown_comment.h"
#include "notation/tree/comments.h"
#include "notation/tree/glyphs.h"

namespace {

// The notation text itself.
class TTextSink {
public:
    explicit TTextSink(std::string& text) : text_(text) {}
    std::size_t size() const { return text_.size(); }
    void clear() { text_.clear(); }
    void blank() { text_ += ' '; }
    void plain(std::string_view text) { text_ += text; }
    void plainShort(const char* text, std::size_t length) { text_.append(text, length); }
    void headline(std::string_view text) { text_ += text; }
    void endHeadline() {}
    void marker(char c) { text_ += c; }
    void bracket(char c) { text_ += c; }
    void dropTrailingBlanks() {
        while (!text_.empty() && text_.back() == ' ') text_.pop_back();
    }
    // A move's SAN and glyphs, or a comment, written where buffer() says.
    std::string& buffer() { return text_; }
    void moveDone(bool) {}
    void commentDone() {}
    void comment(std::string_view text) { text_ += text; }

private:
    std::string& text_;
};

// PGN movetext made as the notation text would be, which is only counted: its size
// places the line entries exactly as when the text is built. Markers and a comment
// that is not closed where it ends are left to the conversion of the whole text.
class TPgnSink {
public:
    // The writer's buffer is kept from game to game.
    explicit TPgnSink(TPgnMovetextWriter& writer) : writer_(writer) {
        writer_.Clear();
        buffer_.reserve(32);  // a move's SAN and glyphs, read sixteen bytes at a time
    }
    std::size_t size() const { return size_; }
    void clear() {}
    void blank() {
        ++size_;
        ++trailingBlanks_;
        writer_.Blank();
    }
    void plain(std::string_view text) {
        count(text);
        writer_.Plain(text);
    }
    void plainShort(const char* text, std::size_t length) {
        if (length > 16) return plain(std::string_view(text, length));
        size_ += length;
        if (length != 0) trailingBlanks_ = 0;
        writer_.PlainShort(text, length);
    }
    void headline(std::string_view text) { count(text); }
    void endHeadline() { writer_.DropBlanks(); }
    void marker(char) {
        ++size_;
        trailingBlanks_ = 0;
        converted_ = false;
    }
    void bracket(char c) {
        ++size_;
        trailingBlanks_ = 0;
        writer_.Convert(std::string_view(&c, 1), false);
    }
    void dropTrailingBlanks() {
        size_ -= trailingBlanks_;
        trailingBlanks_ = 0;
        writer_.DropBlanks();
    }
    std::string& buffer() {
        buffer_.clear();
        return buffer_;
    }
    void moveDone(bool plain) {
        if (plain) plainShort(buffer_.data(), buffer_.size());
        else convert(buffer_, true);
    }
    void commentDone() { comment(buffer_); }
    void comment(std::string_view text) {
        std::string_view body = text;
        while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
        if (body.size() < 2 || body.front() != '{' || body.back() != '}') {
            count(text);
            converted_ = false;
            return;
        }
        convert(body, false);
        for (std::size_t i = body.size(); i < text.size(); ++i) blank();
    }
    // The movetext, when every piece could be converted on its own.
    bool take(std::string& movetext) {
        if (!converted_) return false;
        movetext = writer_.Take();
        return true;
    }

private:
    void count(std::string_view text) {
        size_ += text.size();
        if (!text.empty()) trailingBlanks_ = 0;
    }
    void convert(std::string_view text, bool blankFollows) {
        count(text);
        writer_.Convert(text, blankFollows);
    }

    TPgnMovetextWriter& writer_;
    std::string buffer_;
    std::size_t size_ = 0;
    std::size_t trailingBlanks_ = 0;
    bool converted_ = true;
};

}  // namespace

template <class Sink>
class TTextBuilder {
public:
    TTextBuilder(TNotation& notation, Sink& sink) : n_(notation), text_(sink) {}
    void Build();

private:
    void appendHeadline();
    void appendSitePart();
    void lineBreak(TLineFont font);
    void appendLine(PBaum node);
    void appendNumber(const TBaum& node);
    void appendComment(TBaum& node);
    void appendShownComment(std::string_view comment);
    void appendVariations(const TBaum& node);
    std::int32_t textSize() const { return static_cast<std::int32_t>(text_.size()); }
    // A move with no glyph after English letters holds nothing the conversion changes.
    bool plainMove(const TZug& zug) const;

    TNotation& n_;
    Sink& text_;
    const TGlyphTable& exportGlyphs_ = DefaultGlyphTable();
    std::int32_t ply_ = 0;
    std::int32_t level_ = 0;
    bool needNumber_ = true;  // at the start and after a comment
    bool afterVariation_ = false;
    bool variationStart_ = false;
    bool inMainLine_ = true;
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

template <class Sink>
void TTextBuilder<Sink>::Build() {
    n_.LineEntries.clear();
    n_.CommentEntries.clear();
    n_.ClockEntries.clear();
    n_.LayoutNodes.clear();
    n_.CurrentInMainLine = true;
    boardAtCursor_ = n_.StartPosition;
    zugAtCursor_ = n_.StartZug;
    ply_ = 2 * (n_.StartMoveNumber - 1) + (n_.StartZug.SideToMove == Black ? 1 : 0);
    n_.CurrentBoard = n_.StartPosition;
    text_.clear();
    n_.HeadlineLength = 0;
    if (n_.Ueberschrift) {
        appendHeadline();
        n_.HeadlineLength = textSize();
        text_.endHeadline();
    } else {
        n_.LineEntries[1] = TLineFont::Main;
    }
    if (!n_.GameComment.empty()) {
        n_.CommentEntries.emplace_back(textSize() + 1, static_cast<std::int32_t>(n_.GameComment.size()));
        text_.comment(n_.GameComment);
        text_.blank();
    }
    if (n_.RootLine != nullptr) appendLine(n_.RootLine->First);
    const std::int32_t pastEnd = textSize() + 1;
    if (n_.LineEntries.empty() || n_.LineEntries.rbegin()->first != pastEnd) lineBreak(TLineFont::HeadLine);
    lineBreak(TLineFont::HeadLine);
    text_.plain(n_.ExportMode ? terminationMarker(n_.Header.Result) : std::string_view(n_.Header.Result));
    n_.CurrentBoard = boardAtCursor_;
    n_.CurrentZug = zugAtCursor_;
}

template <class Sink>
void TTextBuilder<Sink>::lineBreak(TLineFont font) {
    text_.blank();
    n_.LineEntries[textSize() + 1] = font;
}

template <class Sink>
void TTextBuilder<Sink>::appendSitePart() {
    const TEventData& h = n_.Header;
    const bool hasSite = !h.Site.empty() && h.Site != "?";
    if (hasSite) text_.headline(h.Site);
    if (hasSite && h.Year != 0) text_.headline(", ");
    if (h.Year != 0) text_.headline(std::to_string(h.Year));
}

// Players and result on one line, event, site and year on the next.
template <class Sink>
void TTextBuilder<Sink>::appendHeadline() {
    const TEventData& h = n_.Header;
    n_.LineEntries[1] = TLineFont::HeadLine;
    text_.headline(h.White);
    if (!h.White.empty() && !h.Black.empty()) text_.headline(" - ");
    text_.headline(h.Black);
    if (h.Result != "*") text_.headline("  " + h.Result);
    lineBreak(TLineFont::HeadLine);
    const bool hasEvent = !h.Event.empty() && h.Event != "?";
    const bool hasSitePart = (!h.Site.empty() && h.Site != "?") || h.Year != 0;
    if (hasEvent) {
        text_.headline(h.Event);
        if (hasSitePart) text_.headline(", ");
    }
    if (hasSitePart) appendSitePart();
    lineBreak(TLineFont::Main);
}

template <class Sink>
void TTextBuilder<Sink>::appendNumber(const TBaum& node) {
    const bool white = ply_ % 2 == 1;
    if (white || needNumber_ || afterVariation_ || variationStart_) {
        char digits[32];
        char* end = std::to_chars(std::begin(digits), std::end(digits) - 3, node.MoveNumber).ptr;
        end = std::copy_n("...", white ? 1 : 3, end);
        text_.plainShort(digits, static_cast<std::size_t>(end - digits));
    }
    needNumber_ = afterVariation_ = variationStart_ = false;
}

template <class Sink>
void TTextBuilder<Sink>::appendComment(TBaum& node) {
    std::string& comment = node.Comment;
    if (comment.size() <= 2) return;
    TidyComment(comment);
    if (!n_.ExportMode && comment.find("[%") != std::string::npos) return appendShownComment(comment);
    n_.CommentEntries.emplace_back(textSize() + 2, static_cast<std::int32_t>(comment.size()));
    // A Black move after a comment is numbered, as PGN readers and players expect.
    needNumber_ = true;
    text_.blank();
    if (!n_.ExportMode) {
        text_.comment(comment);
        return;
    }
    // Comments joined on reading are written as separate comments again: the "|" between
    // them is no PGN and would turn into the glyph NAG $140.
    constexpr std::string_view kJoin = "} | {";
    std::string& out = text_.buffer();
    std::size_t from = 0;
    for (std::size_t at = comment.find(kJoin); at != std::string::npos; at = comment.find(kJoin, from)) {
        out.append(comment, from, at - from).append("} {");
        from = at + kJoin.size();
    }
    out.append(comment, from);
    text_.commentDone();
}

// On screen a comment's commands are not shown: the clock time stands beside the move,
// the rest of the text as the comment.
template <class Sink>
void TTextBuilder<Sink>::appendShownComment(std::string_view comment) {
    const TShownComment shown = ShownComment(comment, n_.ShowClocks);
    if (!shown.Clock.empty()) {
        n_.ClockEntries.emplace_back(textSize() + 2, static_cast<std::int32_t>(shown.Clock.size()));
        text_.blank();
        text_.plain(shown.Clock);
    }
    if (shown.Comment.empty()) return;
    n_.CommentEntries.emplace_back(textSize() + 2, static_cast<std::int32_t>(shown.Comment.size()));
    needNumber_ = true;
    text_.blank();
    text_.comment(shown.Comment);
}

template <class Sink>
void TTextBuilder<Sink>::appendVariations(const TBaum& node) {
    ++level_;
    for (PMoveLine line = node.Variations; line != nullptr; line = line->NextLine) {
        inMainLine_ = false;
        const TSchachbrett savedBoard = n_.CurrentBoard;
        const TZug savedZug = n_.CurrentZug;
        const std::int32_t savedPly = ply_;
        --ply_;
        variationStart_ = true;
        if (level_ <= 2) {
            const std::int32_t bracket = textSize() + 2;
            const bool lineJustStarted = !n_.LineEntries.empty() && n_.LineEntries.rbegin()->first == textSize();
            if (!lineJustStarted || n_.LineEntries.count(bracket) != 0)
                n_.LineEntries[bracket] = level_ == 1 ? TLineFont::Variation1 : TLineFont::Variation2;
        }
        text_.blank();
        text_.bracket(level_ == 1 ? '[' : '(');
        if (line->First != nullptr) appendLine(line->First);
        const auto last = n_.LineEntries.find(textSize() + 1);
        if (last != n_.LineEntries.end() && std::next(last) == n_.LineEntries.end()) n_.LineEntries.erase(last);
        text_.dropTrailingBlanks();
        text_.bracket(level_ == 1 ? ']' : ')');
        if (level_ == 1) {
            n_.LineEntries[textSize() + 2] = TLineFont::Main;
            inMainLine_ = true;
        } else if (level_ == 2) {
            n_.LineEntries[textSize() + 2] = TLineFont::Variation1;
        }
        afterVariation_ = true;
        n_.CurrentBoard = savedBoard;
        n_.CurrentZug = savedZug;
        ply_ = savedPly;
    }
    --level_;
}

template <class Sink>
bool TTextBuilder<Sink>::plainMove(const TZug& zug) const {
    return n_.English && zug.MoveNag == 0 && exportGlyphs_[zug.PositionNag] == 0 && exportGlyphs_[zug.ExtraNag] == 0;
}

template <class Sink>
void TTextBuilder<Sink>::appendLine(PBaum node) {
    for (; node != nullptr; node = node->Next) {
        ++ply_;
        node->LayoutStart = textSize() + 1;
        n_.LayoutNodes.push_back(node);
        node->MoveNumber = (ply_ + 1) / 2;
        const TZug& zug = node->Zug;
        if (zug.NodeMarks & MarkBegin) text_.marker('>');
        if (!n_.ExportMode && zug.ExtraNag != 0 && n_.DisplayGlyphs[zug.ExtraNag] != 0)
            text_.plain(std::string(1, static_cast<char>(n_.DisplayGlyphs[zug.ExtraNag])));
        appendNumber(*node);
        n_.CurrentZug = zug;
        if (n_.ExportMode || !node->Hidden) {
            std::string& san = text_.buffer();
            n_.AppendSan(n_.CurrentZug, san);
            if (n_.ExportMode && zug.ExtraNag != 0 && exportGlyphs_[zug.ExtraNag] != 0)
                san += static_cast<char>(exportGlyphs_[zug.ExtraNag]);
            text_.moveDone(plainMove(zug));
        } else {
            text_.plain("...");
        }
        if (zug.NodeMarks & MarkEnd) text_.marker('<');
        node->LayoutLength = textSize() - node->LayoutStart + 1;
        appendComment(*node);
        if (node->Variations != nullptr) appendVariations(*node);
        n_.MakeZug();
        if (node == n_.CurrentNode) {
            boardAtCursor_ = n_.CurrentBoard;
            zugAtCursor_ = n_.CurrentZug;
            n_.CurrentInMainLine = inMainLine_;
        }
        text_.blank();
    }
    n_.ErrorReported = false;
}

void TNotation::BuildNotationText() {
    TTextSink sink(NotationText);
    TTextBuilder<TTextSink>(*this, sink).Build();
    if (!ExportMode && OnLayout) OnLayout(*this);
}

bool TNotation::buildPgnMovetext(std::string& movetext, std::string_view lineEnd) {
    thread_local TPgnMovetextWriter writer;
    writer.SetLineEnd(lineEnd);
    TPgnSink sink(writer);
    TTextBuilder<TPgnSink>(*this, sink).Build();
    return sink.take(movetext);
}

void TNotation::SetEnglish(bool value) {
    if (English == value) return;
    English = value;
    Relayout();
}

void TNotation::SetUeberschrift(bool value) {
    Ueberschrift = value;
    Relayout();
}
