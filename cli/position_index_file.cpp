/*
 * Turns the --fen and --moves texts into a position, and opens a file's position index. It hands
 * the index a callback that fills its builder from the file.
 */
#include "cli/position_index_file.h"

#include <stdexcept>

#include "cli/command_table.h"
#include "cli/game_file.h"
#include "positions/cache/game_file_fill.h"

namespace cli {

positions::TBoardPosition PositionArgument(const std::string& fen, const std::string& moves) {
    auto position = positions::PositionFromText(fen, moves);
    // On failure the result holds the reason, which becomes a usage error.
    if (const auto* why = std::get_if<std::string>(&position)) throw UsageError(*why);
    return std::get<positions::TBoardPosition>(position);
}

std::unique_ptr<positions::TIndexedFile> OpenPositionIndex(const std::string& fileName) {
    std::string error;
    auto indexed = positions::TIndexedFile::Open(fileName, TCacheCheck::HeaderOnly, [&](positions::TPositionIndexBuilder& builder) {
        // A plain PGN file is read once without a list of its places, which would grow with it.
        if (positions::IsStreamedGameFile(fileName)) {
            std::string readError;
            // The progress callback always answers true.
            if (!positions::FillFromStreamedFile(fileName, builder, [](int) { return true; }, readError))
                throw std::runtime_error(fileName + ": " + readError);
            return true;
        }
        TGameList list;
        ForEachGameText(list, fileName, [&](std::int64_t, std::string_view text, TEntryText state) {
            // Each game of the list gives the builder one call: its text when it was read,
            // AddAbsent otherwise.
            if (state == TEntryText::Read) builder.AddGame(text);
            else builder.AddAbsent();
        });
        return true;
    }, &error);
    if (!indexed)
        throw std::runtime_error("the positions of " + fileName + " cannot be indexed" + (error.empty() ? "" : ": " + error));
    return indexed;
}

}  // namespace cli
