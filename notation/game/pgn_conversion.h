#pragma once
// Turns the notation text built in export mode into PGN movetext: glyphs into NAGs,
// square brackets into parentheses, German letters into English ones, markers into
// $998/$999, and line ends (CR LF) after about 70 characters. Line ends of the text
// itself do not survive, so every CR LF of the result is one of these.

#include <memory>
#include <string>
#include <string_view>

// lineEnd: "\r\n" or "\n"; no line is left with blanks at its end.
std::string ConvertToPgnMovetext(std::string_view text, std::string_view lineEnd = "\r\n");
// Leaves one blank in front of the result that ends a movetext, none at a line's start.
void OneBlankBeforeTheResult(std::string& movetext);

struct TPgnOutput;

// The same conversion done as the text is made, piece by piece, without the text: the
// pieces handed over in order give what converting their whole text gives, as long as
// no piece ends where the conversion would look past the blank that follows it (a
// brace-closed comment, a move with its glyphs and a blank after it are safe).
class TPgnMovetextWriter {
public:
    TPgnMovetextWriter();
    ~TPgnMovetextWriter();
    TPgnMovetextWriter(const TPgnMovetextWriter&) = delete;
    TPgnMovetextWriter& operator=(const TPgnMovetextWriter&) = delete;

    // A blank, written once something follows it.
    void Blank() { ++blanks_; }
    // The blanks nothing has followed yet are taken back.
    void DropBlanks() { blanks_ = 0; }
    // Text with nothing the conversion changes: no blank, glyph, bracket, brace, marker,
    // line end or German piece letter.
    void Plain(std::string_view text);
    // The same for a text of at most sixteen bytes, with sixteen readable at text.
    void PlainShort(const char* text, std::size_t length);
    // Any other text, converted; blankFollows: a blank comes after it.
    void Convert(std::string_view text, bool blankFollows);
    // The line end of its line breaks ("\r\n" unless set), kept until set again.
    void SetLineEnd(std::string_view lineEnd);
    // The movetext so far; the writer starts again empty, keeping its buffer.
    std::string Take();
    void Clear();

private:
    void flushBlanks();
    std::unique_ptr<TPgnOutput> out_;
    int blanks_ = 0;
    std::string lookahead_;
};
