// The quick test whether a file holds PGN games.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "store/tags/event_data.h"

namespace {

constexpr int maxLinesRead = 1000;
constexpr std::string_view eventTag = "[Event ";
constexpr std::size_t tailLength = eventTag.size() - 1;

// Follows the lines of a file block by block, so that a file without line ends costs
// no more memory than one block.
class LineScanner {
public:
    // Feeds one block; returns false once the answer is known.
    bool Feed(std::string_view block) {
        while (!block.empty()) {
            // The LF of a CR LF ends no second line, also when a block edge splits the two.
            if (std::exchange(afterCarriageReturn_, false) && block.front() == '\n') block.remove_prefix(1);
            const std::size_t end = block.find_first_of("\r\n");
            AddToLine(block.substr(0, end));
            if (found_) return false;
            if (end == std::string_view::npos) return true;
            EndLine();
            if (linesRead_ == maxLinesRead) return false;
            afterCarriageReturn_ = block[end] == '\r';
            block.remove_prefix(end + 1);
        }
        return true;
    }

    bool Result() const { return found_ || !sawText_; }

    void Finish() {
        if (lineBytes_ > 0) EndLine();
    }

private:
    void AddToLine(std::string_view piece) {
        if (piece.empty()) return;
        const std::string acrossEdge = tail_ + std::string(piece.substr(0, tailLength));
        found_ = acrossEdge.find(eventTag) != std::string::npos || piece.find(eventTag) != std::string_view::npos;
        lineBytes_ += piece.size();
        tail_ += piece.substr(piece.size() - std::min(piece.size(), tailLength));
        if (tail_.size() > tailLength) tail_.erase(0, tail_.size() - tailLength);
    }

    // Lines end at LF, CR LF or a lone CR, as the reader ends them.
    void EndLine() {
        if (lineBytes_ > 0) sawText_ = true;
        ++linesRead_;
        lineBytes_ = 0;
        tail_.clear();
    }

    std::string tail_;  // last bytes of the current line, for a tag split between blocks
    std::size_t lineBytes_ = 0;
    bool afterCarriageReturn_ = false;
    int linesRead_ = 0;
    bool found_ = false;
    bool sawText_ = false;
};

}  // namespace

bool IsPGNFile(const std::string& fileName) {
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) return false;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return false;
    LineScanner scanner;
    std::string block(65536, '\0');
    while (true) {
        file.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize count = file.gcount();
        if (file.bad()) return false;
        if (count == 0) break;
        if (!scanner.Feed(std::string_view(block.data(), static_cast<std::size_t>(count)))) return scanner.Result();
    }
    scanner.Finish();
    return scanner.Result();
}
