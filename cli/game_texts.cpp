/*
 * Opens a PGN file through its index without letting it be created, and hands out game texts in
 * entry order. GameTexts serves each entry from one buffer of file bytes while the entry's range
 * lies inside it. It reads a new block from the entry's start only when the entry does not fit.
 */
#include "cli/game_texts.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace cli {

namespace {

constexpr std::int64_t kBlockSize = 8 << 20;

std::string openError(TOpenResult result) {
    switch (result) {
        case TOpenResult::NotPGN: return "is not a PGN file";
        case TOpenResult::ReadFailed: return "could not be read to its end";
        default: return "cannot be opened";
    }
}

}  // namespace

void OpenIndexed(TPgnIndex& index, const std::string& fileName) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        throw std::runtime_error("\"" + fileName + "\" is not a readable file");
    index.TreatAllAsPGN = true;
    index.BeforeCreatePGNFile = [](const std::string&, bool& create) { create = false; };
    const TOpenResult result = index.OpenFile(fileName);
    if (result != TOpenResult::Opened && result != TOpenResult::Unchanged)
        throw std::runtime_error("\"" + fileName + "\" " + openError(result));
}

GameTexts::GameTexts(const std::string& fileName, const std::vector<TGameEntry>& entries)
    : file_(fileName, std::ios::binary), entries_(entries) {
    if (!file_) throw std::runtime_error("\"" + fileName + "\" cannot be opened");
}

bool GameTexts::Next(std::string_view& text) {
    if (next_ >= entries_.size()) return false;
    const TGameEntry& entry = entries_[next_++];
    const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(buffer_.size());
    // Example: with an empty buffer at 0 and an entry at 100..300, 300 > 0, so 8 MiB are read from
    // 100. The next entry, at 300..500, then lies inside the buffer and needs no read.
    if (entry.StartOffset < bufferStart_ || entry.EndOffset > bufferEnd) {
        // A refill reads 8 MiB, or the whole game if it is longer.
        const std::int64_t size = std::max(kBlockSize, entry.EndOffset - entry.StartOffset);
        buffer_.resize(static_cast<std::size_t>(size));
        // Clears the end-of-file flags that an earlier short read left, so that seekg and read
        // work again.
        file_.clear();
        file_.seekg(entry.StartOffset);
        file_.read(buffer_.data(), size);
        buffer_.resize(static_cast<std::size_t>(file_.gcount()));
        bufferStart_ = entry.StartOffset;
        if (entry.EndOffset > bufferStart_ + static_cast<std::int64_t>(buffer_.size()))
            throw std::runtime_error("the file changed while it was read");
    }
    // The view points into buffer_ and lasts only until a later call reads a new block.
    text = std::string_view(buffer_).substr(static_cast<std::size_t>(entry.StartOffset - bufferStart_),
                                            static_cast<std::size_t>(entry.EndOffset - entry.StartOffset));
    return true;
}

}  // namespace cli
