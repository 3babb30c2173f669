#include "positions/cache/game_file_fill.h"

#include "store/files/binary_file.h"
#include "store/index/pgn_index.h"
#include "store/packed/packed_format.h"
#include "store/text/pgn_game_stream.h"

namespace positions {

bool IsStreamedGameFile(const std::string& fileName) {
    return !IsPackedFileName(fileName) && HasPGNExtension(fileName) && IsRegularFile(fileName);
}

bool FillFromStreamedFile(const std::string& fileName, TPositionIndexBuilder& builder,
                          const std::function<bool(int percent)>& keepGoing, std::string& error) {
    return StreamPgnGames(fileName, [&](const TStreamedGame& game) {
        // A game too long to hold is an entry without a game, as a list reads it.
        if (game.text.empty()) builder.AddAbsent();
        else builder.AddGame(game.text);
        return keepGoing(game.fileSize > 0 ? int(game.endOffset * 100 / game.fileSize) : 100);
    }, error);
}

}  // namespace positions
