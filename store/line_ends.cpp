/*
 * Handles the line ends of game text and of files: WithLineEnds rewrites text to one chosen line
 * end, FileLineEnd finds the line end a file already uses from its first line, and
 * TrailingLineEnds counts the line ends a file closes with.
 */
#include "store/line_ends.h"

#include <algorithm>
#include <array>

#include "store/binary_file.h"

// Each "\r\n", lone '\r' or lone '\n' becomes lineEnd, with the spaces and tabs before it dropped,
// and the result ends with lineEnd: "a \r\nb" with "\n" gives "a\nb\n", and empty text gives
// lineEnd alone.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string out;
    out.reserve(text.size() + text.size() / 32 + lineEnd.size());
    const auto endLine = [&] {
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
        out.append(lineEnd);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endLine();
        } else {
            out += c;
        }
    }
    if (!out.ends_with(lineEnd)) endLine();
    return out;
}

std::string_view FileLineEnd(const TBinaryFile& file, std::string_view fallback) {
    // A first line longer than this says nothing worth the reading.
    constexpr std::int64_t Limit = 1 << 16;
    std::array<char, 4096> block;
    for (std::int64_t at = 0; at < Limit;) {
        const std::int64_t count = file.ReadAt(at, block.data(), std::int64_t(block.size()));
        if (count <= 0) return fallback;
        for (std::int64_t i = 0; i < count; ++i) {
            if (block[std::size_t(i)] != '\n') continue;
            if (i > 0) return block[std::size_t(i - 1)] == '\r' ? CRLF : LF;
            if (at == 0) return LF;
            // A '\n' at the start of a later block has its preceding byte outside the block, so
            // that byte is read on its own.
            char before = 0;
            return file.ReadAt(at - 1, &before, 1) == 1 && before == '\r' ? CRLF : LF;
        }
        at += count;
    }
    return fallback;
}

int TrailingLineEnds(const TBinaryFile& file) {
    const std::int64_t size = file.Size();
    std::array<char, 4> tail{};
    const std::int64_t count = std::min<std::int64_t>(size, std::int64_t(tail.size()));
    if (count <= 0 || file.ReadAt(size - count, tail.data(), count) != count) return 0;
    int ends = 0;
    // Stops at two; "\r\n" counts once, so a tail of "\r\n\r\n" gives 2.
    for (std::int64_t i = count - 1; i >= 0 && ends < 2; --i) {
        const char c = tail[std::size_t(i)];
        if (c == '\n') {
            ++ends;
            if (i > 0 && tail[std::size_t(i - 1)] == '\r') --i;
        } else if (c == '\r') {
            ++ends;
        } else {
            break;
        }
    }
    return ends;
}
