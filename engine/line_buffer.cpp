/*
 * Append adds the chunk to the kept tail, cuts out every complete line and keeps the rest; a rest
 * longer than MaxLine is dropped and the overflow flag set.
 */
#include "engine/line_buffer.h"

std::vector<std::string> TLineBuffer::Append(std::string_view chunk) {
    pending_.append(chunk);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
        lines.emplace_back(pending_, start, end - start);
    pending_.erase(0, start);
    if (pending_.size() > MaxLine) {
        overflowed_ = true;
        pending_ = std::string();  // gives the memory back
    }
    return lines;
}
