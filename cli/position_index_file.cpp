#include "cli/position_index_file.h"

#include <stdexcept>

#include "cli/command_table.h"
#include "cli/game_file.h"

namespace cli {

positions::TBoardPosition PositionArgument(const std::string& fen, const std::string& moves) {
    auto position = positions::PositionFromText(fen, moves);
    if (const auto* why = std::get_if<std::string>(&position)) throw UsageError(*why);
    return std::get<positions::TBoardPosition>(position);
}

std::unique_ptr<positions::TIndexedFile> OpenPositionIndex(const std::string& fileName) {
    std::string error;
    auto indexed = positions::TIndexedFile::Open(fileName, TCacheCheck::HeaderOnly, [&](positions::TPositionIndexBuilder& builder) {
        TGameList list;
        ForEachGameText(list, fileName, [&](std::int64_t, std::string_view text, TEntryText state) {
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
