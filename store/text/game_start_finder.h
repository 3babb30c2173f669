#pragma once
// Finds where games start while a file is fed to it block by block: at the first
// "[Event " anywhere, then at every "[Event " that begins a line (after LF, CR LF or a
// lone CR). Starts that lie across a block edge are found too.

#include <cstdint>
#include <functional>
#include <string_view>

class TGameStartFinder {
public:
    using TStartFound = std::function<void(std::int64_t startOffset)>;

    // Reports the starts inside or ending in this block, in file order. Blocks come in
    // file order; blockStart is the file offset of the block's first byte.
    void Feed(std::string_view block, std::int64_t blockStart, const TStartFound& startFound);

private:
    void FindAcrossEdge(std::string_view block, std::int64_t blockStart, const TStartFound& startFound);
    void FindInside(std::string_view block, std::size_t from, std::int64_t blockStart, const TStartFound& startFound);
    void KeepTail(std::string_view block);

    bool firstFound_ = false;
    char tail_[8] = {};  // the last bytes fed, for a start split by a block edge
    std::size_t tailLength_ = 0;
};
