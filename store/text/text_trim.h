#pragma once
// Game texts: trimming blanks and line breaks at both ends, and walking through lines.

#include <string>
#include <string_view>

// Inline: it runs on every tag line a list reads.
inline std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A game's text without the blanks around it and the zero bytes that pad its end (a file
// cut short may end in zeros). A zero byte with text after it stays, for the reader to
// report.
inline std::string_view TrimPadding(std::string_view text) {
    text = TrimBlanks(text);
    const std::size_t last = text.find_last_not_of(std::string_view(" \t\r\n\0", 5));
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// The line of text that starts at pos, without its line end (LF, CR LF or a lone CR);
// pos moves past the line end.
std::string_view NextLine(std::string_view text, std::size_t& pos);
