#include "notation/pgn/movetext_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "notation/position/castling.h"
#include "notation/position/king_safety.h"
#include "notation/tree/comments.h"
#include "store/text/byte_search.h"

namespace {

// What each byte is to the reader, looked up once instead of compared in chains.
enum : std::uint8_t { kLetter = 1, kDigit = 2, kSpace = 4, kEndsToken = 8, kMark = 16, kPassedOver = 32 };

constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 'A'; c <= 'Z'; ++c) classes[std::size_t(c)] |= kLetter;
    for (int c = 'a'; c <= 'z'; ++c) classes[std::size_t(c)] |= kLetter;
    for (int c = '0'; c <= '9'; ++c) classes[std::size_t(c)] |= kDigit;
    for (const char c : {' ', '\n', '\t', '\r', '\f', '\v'}) classes[std::size_t(c)] |= kSpace | kEndsToken;
    // The result "*" and the starts of comments, variations and NAGs written directly
    // against a move end its token.
    for (const char c : {')', '*', '{', '(', ';', '$'}) classes[std::size_t(c)] |= kEndsToken;
    // Check, mate, promotion and move-judgement signs inside a token.
    for (const char c : {'+', '#', '=', '!', '?'}) classes[std::size_t(c)] |= kMark;
    // Blanks, move numbers and their dots; a "0" may start a castling and is looked at.
    for (const char c : {' ', '\n', '\t', '\r', '\f', '\v', '.'}) classes[std::size_t(c)] |= kPassedOver;
    for (int c = '1'; c <= '9'; ++c) classes[std::size_t(c)] |= kPassedOver;
    return classes;
}();

bool is(char c, std::uint8_t kind) { return (kClasses[static_cast<unsigned char>(c)] & kind) != 0; }
bool isLetter(char c) { return is(c, kLetter); }
bool isDigit(char c) { return is(c, kDigit); }
bool isSpace(char c) { return is(c, kSpace); }
bool endsToken(char c) { return is(c, kEndsToken); }

std::string_view trimmedView(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool TMovetextParser::Run() {
    if (!findMoveSection()) {
        if (!comment_.empty()) n_.GameComment = comment_ + " ";
        return !broken_;
    }
    finishGameComment();
    n_.CurrentZug = n_.StartZug;
    // Rights the start position cannot hold (no king or rook at home) go before the first
    // move, so that each move only has to clear the rights of the squares it touches.
    const TCastlingSquares squares = CastlingSquaresOf(&n_.FischerInfo);
    TZug noMove = n_.CurrentZug;
    noMove.FromSquare = noMove.ToSquare = 0;
    UpdateCastlingRights(noMove, n_.CurrentBoard, squares);
    n_.CurrentZug.CastlingRights = noMove.CastlingRights;
    castlingRights_ = TCastlingRightsKeeper(squares);
    beforeLastZug_ = n_.CurrentZug;
    while (p_ < text_.size() && !ended_) {
        skipNumbersAndBlanks();
        if (p_ >= text_.size()) break;
        if (!step() && !dropVariation()) return false;
        ++p_;
    }
    return !dropped_;
}

// Blanks, move numbers and their dots say nothing; they are passed over without a step
// each. A "0" that starts a castling ("0-0") stays.
void TMovetextParser::skipNumbersAndBlanks() {
    const std::size_t size = text_.size();
    for (; p_ < size; ++p_) {
        const char c = text_[p_];
        if (is(c, kPassedOver)) continue;
        if (c != '0' || startsMove()) return;
    }
}

// A move that cannot be read inside a variation costs that variation only: it is cut
// from the tree and reading goes on behind its closing bracket, so the main line is kept.
bool TMovetextParser::dropVariation() {
    if (fatal_ || stack_.empty()) return false;
    p_ = closingBracketAfter(p_ + 1);
    if (p_ >= text_.size()) ended_ = true;
    const PMoveLine line = n_.receivingLine_;
    const PBaum node = stack_.back().node;
    closeVariation();
    n_.FreeLine(line->PrevLine != nullptr ? line->PrevLine->NextLine : node->Variations);
    if (!dropped_) n_.ReadErrorDetail += "; the variation holding it was dropped";
    dropped_ = true;
    return true;
}

// The ")" that closes the variation open at from, or the end of the text; brackets in
// comments do not count.
std::size_t TMovetextParser::closingBracketAfter(std::size_t from) const {
    std::size_t depth = 1;
    for (std::size_t i = from; i < text_.size(); ++i) {
        switch (text_[i]) {
            case '{': i = std::min(text_.find('}', i), text_.size()); break;
            case ';': i = std::min(text_.find_first_of("\r\n", i), text_.size()); break;
            case '(': ++depth; break;
            case ')': if (--depth == 0) return i; break;
            default: break;
        }
    }
    return text_.size();
}

bool TMovetextParser::startsTagLine() const {
    if (p_ > 0 && text_[p_ - 1] != '\n' && text_[p_ - 1] != '\r') return false;
    std::size_t i = p_ + 1;
    while (i < text_.size() && isLetter(text_[i])) ++i;
    return i > p_ + 1 && i + 1 < text_.size() && text_[i] == ' ' && text_[i + 1] == '"';
}

bool TMovetextParser::startsMove() const {
    if (isLetter(text_[p_])) return true;
    return p_ + 2 < text_.size() && text_[p_] == '0' && text_[p_ + 1] == '-' && text_[p_ + 2] == '0';
}

// Before the moves: comments collect into the game comment; the move section starts at
// the first "." or, for movetext without move numbers, at the first move.
bool TMovetextParser::findMoveSection() {
    for (; p_ < text_.size(); ++p_) {
        const char c = text_[p_];
        if (c == '{') {
            const std::size_t close = appendComment(p_, comment_);
            if (close == std::string_view::npos) {
                // Written back, an open comment would swallow the result and whatever follows.
                n_.ReadErrorDetail = "comment without its closing \"}\"";
                broken_ = true;
                return false;
            }
            p_ = close;
        } else if (c == ';') {
            comment_ += readLineComment();
        } else if (c == '[') {
            const std::size_t close = text_.find(']', p_);
            if (close != std::string_view::npos) p_ = close;
        } else if (c == '.' || startsMove()) {
            return true;
        } else if (c == '*' || (c == '-' && p_ > 0 && isDigit(text_[p_ - 1]))) {
            // A result: the game has no moves, only comments may follow.
            if (!endAtResult()) {
                broken_ = true;
                return false;
            }
        }
    }
    return false;
}

void TMovetextParser::finishGameComment() {
    if (comment_.empty()) return;
    TidyComment(comment_);
    n_.GameComment = comment_ + " ";
    comment_.clear();
}

bool TMovetextParser::step() {
    const char c = text_[p_];
    switch (c) {
        case '{': return readComment();
        case ';': {
            std::string comment = readLineComment();
            if (!comment.empty()) addComment(comment);
            return true;
        }
        case '$': readNag(); return true;
        case '(': return openVariation();
        case ')': closeVariation(); return true;
        case '-':
            // "--" is a null move, which the tree cannot hold; ending the game there would
            // drop the rest of it unnoticed.
            if (p_ + 1 < text_.size() && text_[p_ + 1] == '-') {
                n_.ReadErrorDetail = "null move \"--\"";
                return false;
            }
            return endAtResult();
        case '*': return endAtResult();
        case '[':
            // A tag line: the next game starts, this one had no result.
            if (startsTagLine()) ended_ = true;
            return true;
        default: return isLetter(c) || startsMove() ? readMove() : true;
    }
}

// The result at p_ ends the game. Up to the next game's tags only blanks and comments (a
// program's closing remark) may follow it; the comments are read onto the last move.
// Anything else would be dropped unnoticed, so it is a reading error.
bool TMovetextParser::endAtResult() {
    // "*", or a dash with the scores around it ("1-0", "1/2-1/2").
    std::size_t start = p_;
    std::size_t end = p_ + 1;
    if (text_[p_] == '-') {
        while (start > 0 && (isDigit(text_[start - 1]) || text_[start - 1] == '/')) --start;
        while (end < text_.size() && !endsToken(text_[end])) ++end;
    }
    const std::size_t stop = endOfCommentsAfter(end);
    if (stop == std::string_view::npos) {
        n_.ReadErrorDetail = "text after the result \"" + std::string(text_.substr(start, end - start)) + "\"";
        return false;
    }
    text_ = text_.substr(0, stop);
    p_ = end - 1;
    return true;
}

// Where the next game's tags start, on a line of their own, after blanks and comments from
// from on (the end of the text when none follow); npos when anything else comes first.
std::size_t TMovetextParser::endOfCommentsAfter(std::size_t from) const {
    bool lineEnded = false;
    for (std::size_t i = from; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '\n' || c == '\r') {
            lineEnded = true;
        } else if (c == '{') {
            const std::size_t close = text_.find('}', i);
            if (close == std::string_view::npos) return text_.size();  // reported when it is read
            i = close;
        } else if (c == ';') {
            const std::size_t lineEnd = text_.find_first_of("\r\n", i);
            if (lineEnd == std::string_view::npos) return text_.size();
            i = lineEnd - 1;
        } else if (c == '[' && lineEnded && i + 1 < text_.size() && isLetter(text_[i + 1])) {
            return i;
        } else if (!isSpace(c)) {
            return std::string_view::npos;
        }
    }
    return text_.size();
}

// Comment text as it stands between its braces, each line end (LF, CR LF or CR) read as
// one blank.
// Copies the comment opening at from onto out, its "}" included, each line end (CR, LF or
// CRLF) turned into one blank. Returns the offset of the "}", or npos with out unchanged
// when nothing closes it. One pass: comments are most of the bytes of engine games.
std::size_t TMovetextParser::appendComment(std::size_t from, std::string& out) const {
    const std::size_t start = out.size();
    for (std::size_t i = from;;) {
        const std::size_t stop = FindFirstOf3(text_, i, '}', '\n', '\r');
        if (stop == text_.size()) {
            out.resize(start);
            return std::string_view::npos;
        }
        out.append(text_.data() + i, stop - i);
        const char ch = text_[stop];
        if (ch == '}') {
            out.push_back('}');
            return stop;
        }
        if (ch == '\n' || stop + 1 == text_.size() || text_[stop + 1] != '\n') out.push_back(' ');
        i = stop + 1;
    }
}

bool TMovetextParser::readComment() {
    comment_.clear();
    const std::size_t close = appendComment(p_, comment_);
    if (close == std::string_view::npos) {
        n_.ReadErrorDetail = "comment without its closing \"}\"";
        fatal_ = true;  // it runs to the end of the text: no bracket closes the variation
        return false;
    }
    TidyComment(comment_);
    addComment(comment_);
    p_ = close;
    return true;
}

// A ";" comment runs to the end of its line; it is kept as a brace comment (without
// braces of its own, which would end it early). Empty when there is no text.
std::string TMovetextParser::readLineComment() {
    std::size_t end = p_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    std::string comment;
    for (const char ch : trimmedView(text_.substr(p_ + 1, end - p_ - 1)))
        if (ch != '{' && ch != '}') comment += ch;
    p_ = end;
    if (comment.empty()) return comment;
    comment = "{" + comment + "}";
    TidyComment(comment);
    return comment;
}

// Takes the text of comment, which is left with something not to be read again.
void TMovetextParser::addComment(std::string& comment) {
    PBaum node = n_.CurrentNode;
    if (node == nullptr) {
        // Before the first move of the section: nothing to hang it on but the game. Its
        // comments stand side by side, as those read before the section do.
        if (!n_.GameComment.empty() && n_.GameComment.back() == ' ') n_.GameComment.pop_back();
        n_.GameComment.append(comment).push_back(' ');
        return;
    }
    if (trimmedView(node->Comment).empty()) node->Comment.swap(comment);
    else node->Comment.append(" | ").append(comment);
}

void TMovetextParser::readNag() {
    std::size_t end = p_ + 1;
    while (end < text_.size() && isDigit(text_[end])) ++end;
    const std::string_view digits = text_.substr(p_ + 1, end - p_ - 1);
    p_ = end - 1;
    PBaum node = n_.CurrentNode;
    if (node == nullptr) return;
    const TNagTarget target = NagTargetOfDigits(digits);
    switch (target.kind) {
        case TNagTarget::Move: node->Zug.MoveNag = target.value; break;
        case TNagTarget::Position: node->Zug.PositionNag = static_cast<std::uint8_t>(target.value); break;
        case TNagTarget::Extra: node->Zug.ExtraNag = static_cast<std::uint8_t>(target.value); break;
        case TNagTarget::Mark: node->Zug.NodeMarks |= target.value == 1 ? MarkBegin : MarkEnd; break;
        case TNagTarget::None: break;
    }
}

bool TMovetextParser::openVariation() {
    if (n_.CurrentNode == nullptr) {
        n_.ReadErrorDetail = "variation before the first move";
        return false;
    }
    // The writer and the layout walk variations recursively; no real game comes near this.
    if (stack_.size() >= MaxVariationDepth) {
        n_.ReadErrorDetail = "variations nested more than " + std::to_string(MaxVariationDepth) + " deep";
        fatal_ = true;
        return false;
    }
    stack_.push_back({beforeLastZug_, afterLastMove_, checkBeforeLast_, n_.checkState_,
                      {n_.CurrentBoard, n_.CurrentZug}, n_.receivingLine_, n_.CurrentNode});
    if (afterLastMove_) {
        n_.UnmakeZug(n_.CurrentNode->Zug);
        n_.checkState_ = checkBeforeLast_;
        n_.pieces_.Rebuild(n_.CurrentBoard);
    }
    afterLastMove_ = false;
    n_.CurrentZug = beforeLastZug_;
    n_.AddVariationLine(*n_.CurrentNode);
    return true;
}

// Back to where the variation opened: normally just after the move it replaces; for a
// variation opened at the very start of another one, where that one starts.
void TMovetextParser::closeVariation() {
    if (stack_.empty()) return;
    const SavedState& saved = stack_.back();
    n_.CurrentBoard = saved.current.board;
    n_.CurrentZug = saved.current.zug;
    n_.receivingLine_ = saved.line;
    n_.CurrentNode = saved.node;
    beforeLastZug_ = saved.beforeLastZug;
    afterLastMove_ = saved.afterLastMove;
    checkBeforeLast_ = saved.checkBeforeLast;
    n_.checkState_ = saved.check;
    n_.pieces_.Rebuild(n_.CurrentBoard);
    stack_.pop_back();
}

bool TMovetextParser::readMove() {
    TZug& zug = n_.CurrentZug;
    zug.NodeMarks = zug.MoveNag = 0;
    zug.PositionNag = zug.ExtraNag = 0;
    glyphs_.clear();
    const std::size_t start = p_;
    std::size_t end = p_ + 1;
    bool marked = false;
    for (; end < text_.size() && !endsToken(text_[end]); ++end) {
        marked = marked || is(text_[end], kMark);
    }
    std::string_view token = text_.substr(start, end - start);
    if (marked) {
        token_.clear();
        for (const char c : token) {
            if (c == '+') zug.NodeMarks |= CheckMark;
            else if (c == '#') zug.NodeMarks |= MateMark;
            else if (c == '!' || c == '?') glyphs_ += c;
            else if (c != '=') token_ += c;
        }
        token = token_;
    }
    p_ = end - 1;
    if (!n_.ReadMoveToken(token)) {
        const std::string written = "the move \"" + std::string(text_.substr(start, end - start)) + "\"";
        if (!n_.IllegalMoveRead) n_.ReadErrorDetail = "cannot read " + written;
        else if (zug.CastlingKind != 0 && !HasCastlingRight(zug)) n_.ReadErrorDetail = written + " has no castling right";
        else n_.ReadErrorDetail = written + " leaves its king in check";
        return false;
    }
    if (!glyphs_.empty()) zug.MoveNag = MoveNagOfGlyph(glyphs_);
    const std::int32_t mover = zug.SideToMove;
    const std::uint8_t rightsBefore = zug.CastlingRights;
    checkBeforeLast_ = n_.checkState_;
    zug.CastlingRights = castlingRights_.After(rightsBefore, zug.FromSquare, zug.ToSquare);
    zug.SideToMove = -mover;
    n_.playReadMove();
    afterLastMove_ = true;
    n_.checkState_ = GivesCheck(n_.CurrentBoard, zug, mover, n_.kingSquare(-mover), &n_.pieces_) ? 1 : 0;
    // The record is copied last: its fields were just written one by one, and a copy
    // right behind those writes would wait for them.
    n_.LinkNode(n_.NewNode(zug));
    // A variation replacing this move starts from the position before it, en-passant
    // target included.
    beforeLastZug_ = zug;
    beforeLastZug_.CastlingRights = rightsBefore;
    beforeLastZug_.SideToMove = mover;
    beforeLastZug_.EnPassantSquare = n_.enPassantTarget_;
    return true;
}
