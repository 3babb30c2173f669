#include "notation/game/pgn_conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "notation/tree/glyphs.h"
#include "store/text/byte_search.h"

namespace {

// Characters the conversion changes or acts on; runs of all others are copied whole.
std::array<bool, 256> SpecialCharacters() {
    std::array<bool, 256> special{};
    for (const unsigned char c : std::string_view("\n\r !?<>DLST[]{"))
        special[c] = true;
    for (int c = 0; c < 256; ++c)
        if (NagOfDefaultGlyph(static_cast<unsigned char>(c)) != 0) special[static_cast<std::size_t>(c)] = true;
    return special;
}

const std::array<bool, 256> kSpecial = SpecialCharacters();

bool isSpecial(char c) { return kSpecial[static_cast<unsigned char>(c)]; }

// Plain comment text: everything but the closing brace, line ends and blanks.
constexpr std::array<bool, 256> kCommentBreaks = [] {
    std::array<bool, 256> breaks{};
    for (const unsigned char c : {'}', '\n', '\r', ' '}) breaks[c] = true;
    return breaks;
}();

bool isCommentBreak(char c) { return kCommentBreaks[static_cast<unsigned char>(c)]; }

}  // namespace

// The output is written into a buffer grown ahead of each piece of work (room), so that
// a character costs a store, not a string append: long engine comments make up most of
// many files. The column counts the characters of the notation text read since the last
// line break.
struct TPgnOutput {
    std::string text;
    std::size_t size = 0;  // of the output written so far
    int count = 0;
    std::string_view lineEnd = "\r\n";

    void room(std::size_t more) {
        if (size + more > text.size()) text.resize(std::max(text.size() * 2, size + more));
    }
    void put(char c) { text[size++] = c; }
    void put(std::string_view piece) {
        std::memcpy(text.data() + size, piece.data(), piece.size());
        size += piece.size();
    }
    // No blank is left at a line's end: the file's line ends go straight in.
    void lineBreak() {
        while (size > 0 && (text[size - 1] == ' ' || text[size - 1] == '\t')) --size;
        for (const char c : lineEnd) put(c);  // a byte or two: no library copy
        count = 0;
    }
    // A blank between words: a line break once past column 70.
    void wordBlank() {
        if (count > 70) lineBreak();
        else put(' ');
    }
};

namespace {

class Converter {
public:
    // text: what is converted, followed by what it may look ahead at.
    Converter(std::string_view text, TPgnOutput& out) : s_(text), o_(out) {}

    // Converts the text before end; what a marker puts in moves end with it.
    void Run(std::size_t end) {
        room(s_.size() + s_.size() / 8 + 16);
        const std::size_t lookahead = s_.size() - end;
        while (p_ + lookahead < s_.size()) {
            if (!isSpecial(s_[p_])) {
                copyRun(isSpecial);
                continue;
            }
            room(kLongestStep);
            step();
            ++p_;
            ++o_.count;
        }
    }

private:
    static constexpr std::size_t kLongestStep = 8;  // " $999", " $" and a NAG, "\r\n"

    bool beforeLast() const { return p_ + 1 < s_.size(); }

    void room(std::size_t more) { o_.room(more); }
    void put(char c) { o_.put(c); }
    void put(std::string_view text) { o_.put(text); }

    // Copies the characters from p_ up to the first one that ends the run.
    template <typename Ends>
    void copyRun(Ends ends) {
        std::size_t end = p_ + 1;
        while (end < s_.size() && !ends(s_[end])) ++end;
        // Runs are mostly a move's few letters: sixteen bytes copied at once cost less
        // than a copy of the exact length, whose size the processor has to guess.
        room(end - p_ + 16);
        if (end - p_ <= 16 && p_ + 16 <= s_.size()) {
            std::memcpy(o_.text.data() + o_.size, s_.data() + p_, 16);
            o_.size += end - p_;
        } else {
            put(std::string_view(s_).substr(p_, end - p_));
        }
        o_.count += static_cast<int>(end - p_);
        p_ = end;
    }

    // copyRun inside a comment: the text up to the next blank, line end or brace,
    // looked for and copied a word at a time (engine comments are runs of short words).
    void copyCommentRun(std::size_t close) {
        std::size_t end = p_;
        if constexpr (std::endian::native == std::endian::little) {
            // No brace comes before close; blanks and line ends are the control bytes and
            // the blank, all below "!". Another control byte found so is passed over.
            for (; end + 8 <= close;) {
                std::uint64_t word;
                std::memcpy(&word, s_.data() + end, 8);
                std::memcpy(o_.text.data() + o_.size + (end - p_), &word, 8);
                const std::uint64_t found = BytesBelow(word, '!');
                if (found == 0) {
                    end += 8;
                    continue;
                }
                end += static_cast<std::size_t>(LowestFlaggedByte(found));
                if (isCommentBreak(s_[end])) break;
                ++end;
            }
        }
        if (end + 8 > close)
            for (; end < close && !isCommentBreak(s_[end]); ++end) o_.text[o_.size + (end - p_)] = s_[end];
        o_.size += end - p_;
        o_.count += static_cast<int>(end - p_);
        p_ = end;
    }

    // Inside a comment, the words before the next place a line may break are copied
    // eight bytes at a time while they hold nothing to change: no line end or other
    // control byte, no run of blanks. Whatever stops it is left to the steps above.
    void copyCommentStretch(std::size_t close) {
        if constexpr (std::endian::native != std::endian::little) return;
        if (o_.count > 60) return;
        const std::size_t limit = std::min(close, p_ + static_cast<std::size_t>(61 - o_.count));
        std::size_t end = p_;
        for (; end + 8 <= limit; end += 8) {
            std::uint64_t word;
            std::memcpy(&word, s_.data() + end, 8);
            if (BytesBelow(word, '\x0e') != 0) break;
            const std::uint64_t blanks = ExactZeroBytes(word ^ EveryByte(' '));
            // s_[end + 8] is at most the brace at close, or past the text.
            if ((blanks & (blanks >> 8)) != 0 || ((blanks >> 63) != 0 && end + 8 < s_.size() && s_[end + 8] == ' ')) break;
            std::memcpy(o_.text.data() + o_.size + (end - p_), &word, 8);
        }
        o_.size += end - p_;
        o_.count += static_cast<int>(end - p_);
        p_ = end;
    }

    // Whether the text holds no line end and no two blanks in a row, as nearly every
    // comment does once read: then only its blanks past the sixtieth column can break it.
    static bool isPlain(std::string_view text) {
        std::size_t at = 0;
        bool blankBefore = false;
        if constexpr (std::endian::native == std::endian::little) {
            for (; at + 8 <= text.size(); at += 8) {
                std::uint64_t word;
                std::memcpy(&word, text.data() + at, 8);
                const std::uint64_t blanks = ExactZeroBytes(word ^ EveryByte(' '));
                const std::uint64_t lineEnds = ExactZeroBytes(word ^ EveryByte('\n')) | ExactZeroBytes(word ^ EveryByte('\r'));
                if (lineEnds != 0 || (blanks & (blanks >> 8)) != 0 || (blankBefore && (blanks & 0x80) != 0)) return false;
                blankBefore = (blanks >> 63) != 0;
            }
        }
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '\n' || c == '\r' || (blankBefore && c == ' ')) return false;
            blankBefore = c == ' ';
        }
        return true;
    }

    // A plain comment up to close: the stretches between line breaks are found with a
    // search for the breaking blank and copied whole. A blank before "[" or "%" does not
    // break, as a line starting with either would read as a tag or an escape.
    void plainComment(std::size_t close) {
        while (p_ < close) {
            std::size_t blank = p_ + (o_.count < 61 ? static_cast<std::size_t>(61 - o_.count) : 0);
            for (; blank < close; ++blank) {
                const void* found = std::memchr(s_.data() + blank, ' ', close - blank);
                blank = found == nullptr ? close : static_cast<std::size_t>(static_cast<const char*>(found) - s_.data());
                if (blank < close && (blank + 1 == s_.size() || (s_[blank + 1] != '[' && s_[blank + 1] != '%')) &&
                    !insideCommand(blank, close))
                    break;
            }
            const std::size_t end = std::min(blank, close);
            put(std::string_view(s_).substr(p_, end - p_));
            o_.count += static_cast<int>(end - p_);
            p_ = end;
            if (blank >= close) return;
            lineBreak();
            ++p_;
            o_.count = 1;
        }
    }

    void lineBreak() { o_.lineBreak(); }

    // Whether the blank at `at` stands inside a "[%…]" command of the comment that closes
    // at close: programs read a command only whole on one line. The blanks of a comment
    // are asked about in order, so the commands are looked for once each.
    bool insideCommand(std::size_t at, std::size_t close) {
        while (commandEnd_ < at) {
            const std::size_t open = std::min(s_.find("[%", commandEnd_), close);
            const std::size_t end = open < close ? std::min(s_.find(']', open), close) : close;
            commandStart_ = end < close ? open : close;
            commandEnd_ = end;
        }
        return commandStart_ < at && at < commandEnd_;
    }

    void skipLineEnd() {
        while (p_ + 1 < s_.size() && (s_[p_ + 1] == ' ' || s_[p_ + 1] == '\n')) ++p_;
    }

    void moveGlyph(char first) {
        if (!beforeLast()) {
            put(first);
            return;
        }
        put(" $");
        const char next = s_[p_ + 1];
        if (next == '!' || next == '?') {
            ++p_;
            put(first == '!' ? (next == '!' ? '3' : '5') : (next == '!' ? '6' : '4'));
        } else {
            put(first == '!' ? '1' : '2');
        }
    }

    // A "<" marker or the end of the word takes the $998 of a ">" marker: the text is
    // copied the first time one is put in.
    void markBegin() {
        std::size_t at = p_ + 1;
        while (at < s_.size() && s_[at] != ' ' && s_[at] != '<') ++at;
        if (s_.data() != inserted_.data()) inserted_.assign(s_);
        inserted_.insert(at, " $998");
        s_ = inserted_;
    }

    void comment() {
        // Each character gives at most two (a blank may become a line break), and the
        // brace one more.
        const std::size_t close = std::min(s_.find('}', p_), s_.size());
        commandStart_ = commandEnd_ = p_;
        room(2 * (close - p_) + 1 + 8);  // and the eight a word copy may write ahead
        if (isPlain(std::string_view(s_).substr(p_, close - p_))) plainComment(close);
        while (p_ < close) {
            if (!isCommentBreak(s_[p_])) {
                copyCommentStretch(close);
                if (p_ < close && !isCommentBreak(s_[p_])) copyCommentRun(close);
                continue;
            }
            char c = s_[p_];
            if (c == '\n') {
                skipLineEnd();
            } else {
                if (c == '\r') c = ' ';
                if (c == ' ') {
                    while (p_ + 1 < s_.size() && s_[p_ + 1] == ' ') ++p_;
                    // A line that began with "%" would be an escape line, ignored on reading.
                    if (o_.count > 60 && beforeLast() && s_[p_ + 1] != '[' && s_[p_ + 1] != '%' && !insideCommand(p_, close))
                        lineBreak();
                    else put(' ');
                } else {
                    put(c);
                }
            }
            ++p_;
            ++o_.count;
        }
        if (p_ < s_.size()) put('}');
    }

    void step() {
        const char c = s_[p_];
        switch (c) {
            case '\n': skipLineEnd(); return;
            case '\r': put(' '); return;
            case ' ': o_.wordBlank(); return;
            case '!': case '?': moveGlyph(c); return;
            case '<': put(" $999"); o_.count += 4; return;
            case '>': markBegin(); return;
            case 'D': put('Q'); return;
            case 'L': put('B'); return;
            case 'S': put('N'); return;
            case 'T': put('R'); return;
            case '[': put('('); return;
            case ']': put(')'); return;
            case '{': comment(); return;
            default: break;
        }
        const std::int32_t nag = NagOfDefaultGlyph(static_cast<unsigned char>(c));
        if (nag != 0 && beforeLast()) {
            put(" $");
            put(std::to_string(nag));
        } else {
            put(c);
        }
    }

    std::string_view s_;
    std::string inserted_;  // the text with the markers' NAGs put in, once there is one
    TPgnOutput& o_;
    std::size_t p_ = 0;
    std::size_t commandStart_ = 0;  // the "[%" and "]" of the command looked at last
    std::size_t commandEnd_ = 0;
};

}  // namespace

std::string ConvertToPgnMovetext(std::string_view text, std::string_view lineEnd) {
    TPgnOutput out;
    out.lineEnd = lineEnd;
    Converter(text, out).Run(text.size());
    out.text.resize(out.size);
    OneBlankBeforeTheResult(out.text);
    return std::move(out.text);
}

// The layout's line breaks leave blanks in front of the result, which ends the movetext:
// one blank is kept, or none at the start of a line.
void OneBlankBeforeTheResult(std::string& movetext) {
    std::size_t end = movetext.size();
    while (end > 0 && (movetext[end - 1] == '\r' || movetext[end - 1] == '\n')) --end;
    const std::size_t marker = movetext.find_last_of(" \r\n", end == 0 ? 0 : end - 1);
    if (marker == std::string::npos || movetext[marker] != ' ') return;
    std::size_t blanks = marker;
    while (blanks > 0 && movetext[blanks - 1] == ' ') --blanks;
    const bool lineStart = blanks == 0 || movetext[blanks - 1] == '\n';
    movetext.erase(blanks, marker + (lineStart ? 1 : 0) - blanks);
}


TPgnMovetextWriter::TPgnMovetextWriter() : out_(std::make_unique<TPgnOutput>()) {}

TPgnMovetextWriter::~TPgnMovetextWriter() = default;

// The room for the blanks is made by the caller.
void TPgnMovetextWriter::flushBlanks() {
    for (; blanks_ > 0; --blanks_) {
        out_->wordBlank();
        ++out_->count;
    }
}

void TPgnMovetextWriter::Plain(std::string_view text) {
    out_->room(2 * blanks_ + text.size());
    flushBlanks();
    out_->put(text);
    out_->count += static_cast<int>(text.size());
}

void TPgnMovetextWriter::PlainShort(const char* text, std::size_t length) {
    TPgnOutput& out = *out_;
    out.room(2 * blanks_ + 16);
    flushBlanks();
    // Sixteen bytes copied at once cost less than a copy of the exact length.
    std::memcpy(out.text.data() + out.size, text, 16);
    out.size += length;
    out.count += static_cast<int>(length);
}

void TPgnMovetextWriter::Convert(std::string_view text, bool blankFollows) {
    out_->room(2 * blanks_);
    flushBlanks();
    if (!blankFollows) {
        Converter(text, *out_).Run(text.size());
        return;
    }
    lookahead_.assign(text).push_back(' ');
    Converter(lookahead_, *out_).Run(text.size());
}

std::string TPgnMovetextWriter::Take() {
    out_->room(2 * blanks_);
    flushBlanks();
    std::string movetext(out_->text.data(), out_->size);
    Clear();
    return movetext;
}

void TPgnMovetextWriter::SetLineEnd(std::string_view lineEnd) { out_->lineEnd = lineEnd; }

void TPgnMovetextWriter::Clear() {
    out_->size = 0;
    out_->count = 0;
    blanks_ = 0;
}
