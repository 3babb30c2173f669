#include "store/text/text_trim.h"

#include <cstring>

std::string_view NextLine(std::string_view text, std::size_t& pos) {
    // Lines end in LF or CR LF almost always: find the LF fast, then any CR before it.
    const char* const begin = text.data() + pos;
    const std::size_t rest = text.size() - pos;
    const void* lineFeed = std::memchr(begin, '\n', rest);
    const std::size_t toLineFeed = lineFeed ? std::size_t(static_cast<const char*>(lineFeed) - begin) : rest;
    const void* carriageReturn = std::memchr(begin, '\r', toLineFeed);
    const std::size_t end =
        pos + (carriageReturn ? std::size_t(static_cast<const char*>(carriageReturn) - begin) : toLineFeed);
    const std::string_view line = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    return line;
}
