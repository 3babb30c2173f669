#pragma once
// The line ends a game is written with: those the file already uses, one after every
// game, and no blanks in front of any.

#include <string>
#include <string_view>

class TBinaryFile;

inline constexpr std::string_view LF = "\n";
inline constexpr std::string_view CRLF = "\r\n";
inline constexpr std::string_view CR = "\r";

// text with every line end (LF, CR LF or a lone CR) written as lineEnd, the blanks and
// tabs in front of each dropped, and one line end at its end.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd);
// The same text appended to out.
void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd);

// The line end of the file's first line: LF, CR LF or a lone CR; fallback for a file with none.
std::string_view FileLineEnd(const TBinaryFile& file, std::string_view fallback);

// How many line ends the file's last bytes hold after its last other byte (at most 2).
int TrailingLineEnds(const TBinaryFile& file);
