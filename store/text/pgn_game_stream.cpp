#include "store/text/pgn_game_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "store/files/binary_file.h"
#include "store/text/game_start_finder.h"
#include "store/text/text_trim.h"

namespace {

// More than a game start's "[Event " and the line end before it.
constexpr std::int64_t EdgeBytes = 16;

}  // namespace

bool StreamPgnGames(const std::string& fileName, const std::function<bool(const TStreamedGame& game)>& visit,
                    std::string& error, std::int64_t gameLimit, std::size_t blockSize) {
    TBinaryFile file;
    std::int64_t fileSize = -1;
    if (!file.Open(fileName, TBinaryFile::Mode::ReadOnly) || (fileSize = file.Size()) < 0) {
        error = file.ErrorText();
        return false;
    }
    blockSize = std::max<std::size_t>(blockSize, 16);
    // The buffer holds [bufferStart, bufferStart + filled) of the file: the open game's
    // bytes read so far (unless it outgrew the limit), then the block just read.
    std::vector<char> buffer(blockSize);
    std::int64_t bufferStart = 0, blockStart = 0, pendingStart = -1, entry = 0;
    std::size_t filled = 0;
    bool stopped = false;
    const auto endGame = [&](std::int64_t end) {
        TStreamedGame game{entry++, {}, end, fileSize};
        if (pendingStart >= bufferStart && end - pendingStart <= gameLimit)
            game.text = TrimPadding({buffer.data() + (pendingStart - bufferStart), std::size_t(end - pendingStart)});
        stopped = stopped || !visit(game);
    };
    TGameStartFinder finder;
    while (!stopped) {
        // An open game that outgrew the limit is not carried: it comes without its text.
        // The last bytes always are, for a start the finder reports across the edge.
        const bool carry = pendingStart >= bufferStart && blockStart - pendingStart <= gameLimit;
        const std::int64_t carried =
            carry ? blockStart - pendingStart : std::min<std::int64_t>(EdgeBytes, blockStart - bufferStart);
        std::memmove(buffer.data(), buffer.data() + (blockStart - carried - bufferStart), std::size_t(carried));
        bufferStart = blockStart - carried;
        filled = std::size_t(carried);
        if (buffer.size() < filled + blockSize) buffer.resize(filled + blockSize);
        const std::int64_t count = file.ReadAt(blockStart, buffer.data() + filled, std::int64_t(blockSize));
        if (count < 0) {
            error = file.ErrorText();
            return false;
        }
        if (count == 0) break;
        filled += std::size_t(count);
        finder.Feed({buffer.data() + filled - std::size_t(count), std::size_t(count)}, blockStart,
                    [&](std::int64_t start) {
                        if (pendingStart >= 0 && !stopped) endGame(start);
                        pendingStart = start;
                    });
        blockStart += count;
    }
    if (!stopped && pendingStart >= 0) endGame(blockStart);
    return !stopped;
}
