#pragma once
// Engine output arrives in chunks that need not end at a line end. TLineBuffer keeps the
// unfinished tail and hands out whole lines only. A tail longer than any engine line is
// not kept: the buffer then says it overflowed.

#include <string>
#include <string_view>
#include <vector>

class TLineBuffer {
public:
    static constexpr std::size_t MaxLine = 64 * 1024;

    // Adds a chunk; returns the lines it completed, without their "\n".
    std::vector<std::string> Append(std::string_view chunk);
    const std::string& Pending() const { return pending_; }
    bool Overflowed() const { return overflowed_; }

private:
    std::string pending_;
    bool overflowed_ = false;
};
