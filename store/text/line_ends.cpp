/*
 * Rewrites text so that every line break becomes one chosen line end with the blanks and tabs
 * before it dropped. It also reads a file's first line to learn which line end the file uses, and
 * its last bytes to learn how many line ends it already ends with.
 */
#include "store/text/line_ends.h"

#include <algorithm>
#include <array>

#include "store/files/binary_file.h"
#include "store/text/byte_search.h"

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string out;
    AppendWithLineEnds(out, text, lineEnd);
    return out;
}

void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd) {
    const std::size_t start = out.size();
    // The extra thirty-second of the text's size is room for line ends that grow, such as LF
    // written as CR LF.
    out.reserve(start + text.size() + text.size() / 32 + lineEnd.size());
    const auto endLine = [&] {
        std::size_t end = out.size();
        while (end > start && (out[end - 1] == ' ' || out[end - 1] == '\t')) --end;
        out.resize(end);
        out.append(lineEnd);
    };
    // Whole lines are copied at once: a game is written every time it is saved or listed.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t stop = FindFirstOf3(text, at, '\r', '\n', '\n');
        out.append(text.substr(at, stop - at));
        // No CR or LF is left, so the last line goes out without a line end here; the check after
        // the loop adds it.
        if (stop == text.size()) break;
        // CR LF is one break; a lone CR or a lone LF is one break each.
        const bool crLf = text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n';
        at = stop + (crLf ? 2 : 1);
        endLine();
    }
    // A text that ended in its own break already ends in lineEnd and gets no second one; an empty
    // text gets exactly one line end.
    if (!std::string_view(out).substr(start).ends_with(lineEnd)) endLine();
}

std::string_view FileLineEnd(const TBinaryFile& file, std::string_view fallback) {
    // A first line longer than this says nothing worth the reading.
    constexpr std::int64_t Limit = 1 << 16;
    std::array<char, 4096> block;
    // Reads 4096-byte blocks and gives up after 64 KiB without a CR or LF, returning fallback as
    // it does for an empty or unreadable file.
    for (std::int64_t at = 0; at < Limit;) {
        const std::int64_t count = file.ReadAt(at, block.data(), std::int64_t(block.size()));
        if (count <= 0) return fallback;
        const std::string_view read(block.data(), std::size_t(count));
        const std::size_t end = read.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            at += count;
            continue;
        }
        if (read[end] == '\n') return LF;
        // The LF of a CR LF may begin the next block.
        char next = end + 1 < read.size() ? read[end + 1] : 0;
        // A CR that is the block's last byte needs one more byte read; a failed read counts it as
        // a lone CR.
        if (end + 1 == read.size() && file.ReadAt(at + count, &next, 1) != 1) next = 0;
        return next == '\n' ? CRLF : CR;
    }
    return fallback;
}

int TrailingLineEnds(const TBinaryFile& file) {
    const std::int64_t size = file.Size();
    std::array<char, 4> tail{};
    const std::int64_t count = std::min<std::int64_t>(size, std::int64_t(tail.size()));
    // An empty file or a short read counts as no trailing line ends.
    if (count <= 0 || file.ReadAt(size - count, tail.data(), count) != count) return 0;
    int ends = 0;
    // Walks back from the last byte, counting CR LF as one end. Example: a file ending in
    // "x\r\n\n" counts the final LF as one end, then CR LF as the second, and returns 2.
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
