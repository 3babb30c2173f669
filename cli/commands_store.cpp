// Commands over PGN files: the game index and the tags of one game.
#include <filesystem>
#include <iostream>

#include "cli/command_table.h"
#include "rules/fen.h"
#include "rules/position.h"
#include "store/pgn_index.h"
#include "store/tag_section_reader.h"

namespace {

std::string OpenResultMessage(TOpenResult result, const std::string& fileName) {
    switch (result) {
    case TOpenResult::NotPGN: return "not a PGN file: " + fileName;
    case TOpenResult::OtherFormat: return "not a PGN file (the name does not end in .pgn): " + fileName;
    case TOpenResult::NotCreated: return "no such file: " + fileName;
    case TOpenResult::OpenFailed: return "cannot open " + fileName;
    case TOpenResult::ReadFailed: return "read error in " + fileName;
    default: return "cannot index " + fileName;
    }
}

// Indexes an existing file; never creates one.
void OpenIndex(TPgnIndex& index, const std::string& fileName) {
    std::error_code error;
    if (!std::filesystem::exists(fileName, error)) throw std::runtime_error("no such file: " + fileName);
    if (std::filesystem::is_directory(fileName, error)) throw std::runtime_error("is a folder: " + fileName);
    index.BeforeCreatePGNFile = [](const std::string&, bool& create) { create = false; };
    const TOpenResult result = index.OpenFile(fileName);
    if (result != TOpenResult::Opened) throw std::runtime_error(OpenResultMessage(result, fileName));
}

void PrintOffsets(const std::vector<TGameEntry>& entries) {
    std::string out;
    for (const TGameEntry& entry : entries) {
        out += std::to_string(entry.GameID) + ' ' + std::to_string(entry.StartOffset) + ' ' +
               std::to_string(entry.EndOffset) + '\n';
        if (out.size() > (1 << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
}

int RunIndex(const cli::Args& args) {
    const bool offsets = args.size() == 2 && args[1] == "--offsets";
    if (args.size() != 1 && !offsets) throw cli::UsageError("index takes a file and an optional --offsets");
    TPgnIndex index;
    OpenIndex(index, args[0]);
    std::cout << "games: " << index.GameTotal() << '\n';
    if (offsets) PrintOffsets(index.Entries());
    return 0;
}

// Reads the head of the game, more of it while the tag section goes on.
TEventData ReadHeader(TPgnIndex& index, const TGameEntry& entry, std::vector<std::string>& otherTags) {
    TEventData header;
    header.OtherTags = &otherTags;
    const std::int64_t length = entry.EndOffset - entry.StartOffset;
    for (std::int64_t wanted = 1 << 16;; wanted *= 4) {
        std::string text(static_cast<std::size_t>(std::min(wanted, length)), '\0');
        index.File().seekg(entry.StartOffset);
        index.File().read(text.data(), static_cast<std::streamsize>(text.size()));
        if (!index.File()) throw std::runtime_error("read error in " + index.CurrentFileName());
        ResetEventData(header);
        if (ParseTagSection(text, header) != std::string::npos || wanted >= length) return header;
    }
}

// The FEN to write: none for the standard start with White to move.
std::string StartFen(const TEventData& header) {
    if (header.FEN.empty()) return {};
    TSchachbrett board = EmptyBoard;
    TZug zug;
    std::int16_t moveNumber = 1;
    if (FENToPosition(header.FEN, board, zug, nullptr, moveNumber) && IsStartPosition(board) && zug.SideToMove == White)
        return {};
    return header.FEN;
}

int RunTags(const cli::Args& args) {
    if (args.size() != 2) throw cli::UsageError("tags takes a file and a game number");
    const long long number = cli::parseNumber(args[1], "N");
    TPgnIndex index;
    OpenIndex(index, args[0]);
    if (number < 1 || number > index.GameTotal())
        throw std::runtime_error("no game " + args[1] + " in " + args[0] + " (it holds " +
                                 std::to_string(index.GameTotal()) + ")");
    std::vector<std::string> otherTags;
    const TEventData header = ReadHeader(index, index.Entries()[static_cast<std::size_t>(number - 1)], otherTags);
    std::cout << TagSection(header, StartFen(header));
    return 0;
}

const cli::CommandRegistration indexCommand("index", {"index FILE [--offsets]", "count the games of a PGN file; --offsets lists GameID StartOffset EndOffset", RunIndex});
const cli::CommandRegistration tagsCommand("tags", {"tags FILE N", "print the tag section of game N (from 1) as it is written back", RunTags});

}  // namespace
