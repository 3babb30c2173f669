// Commands over PGN files: the game index and the tags of one game.
#include <iostream>

#include "cli/command_table.h"
#include "cli/game_file.h"
#include "rules/fen.h"
#include "rules/position.h"
#include "store/index/pgn_index.h"
#include "store/list/game_list.h"
#include "store/packed/packed_format.h"

namespace {

// Writes one "GameID start end" line per entry into a string that is flushed to cout whenever it
// passes 64 KiB, so a large index is written in a few large chunks.
void PrintOffsets(const std::vector<TGameEntry>& entries) {
    std::string out;
    for (const TGameEntry& entry : entries) {
        out += std::to_string(entry.GameID) + ' ' + std::to_string(entry.StartOffset()) + ' ' +
               std::to_string(entry.EndOffset()) + '\n';
        if (out.size() > (1 << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
}

int RunIndex(const cli::Args& args) {
    // --offsets is accepted only as the second of exactly two arguments; every other shape is a
    // usage error.
    const bool offsets = args.size() == 2 && args[1] == "--offsets";
    if (args.size() != 1 && !offsets) throw cli::UsageError("index takes a file and an optional --offsets");
    // A compressed file is indexed the way the window opens it: unpacked while it is scanned.
    if (IsPackedFileName(args[0])) {
        TGameList list;
        cli::OpenGameListToRead(list, args[0]);
        std::cout << "games: " << list.Index().GameTotal() << '\n';
        if (offsets) PrintOffsets(list.Index().Entries());
        return 0;
    }
    // A plain PGN file needs only the bare index, which OpenPgnIndex never lets create a file.
    TPgnIndex index;
    cli::OpenPgnIndex(index, args[0]);
    std::cout << "games: " << index.GameTotal() << '\n';
    if (offsets) PrintOffsets(index.Entries());
    return 0;
}

// The FEN to write: none for the standard start.
std::string StartFen(const TEventData& header) {
    // An empty FEN tag and a FEN that reads as the standard start both give an empty string; a FEN
    // that cannot be read is returned unchanged.
    if (header.FEN.empty()) return {};
    TSchachbrett board = EmptyBoard;
    TZug zug;
    std::int16_t moveNumber = 1;
    if (FENToPosition(header.FEN, board, zug, nullptr, moveNumber) && IsStandardStart(board, zug, moveNumber))
        return {};
    return header.FEN;
}

int RunTags(const cli::Args& args) {
    if (args.size() != 2) throw cli::UsageError("tags takes a file and a game number");
    const long long number = cli::parseNumber(args[1], "N");
    TGameList list;
    cli::OpenGameListToRead(list, args[0]);
    // N counts from 1 over all entries, deleted ones included, so it is checked against EntryCount
    // before the 0-based entry N-1 is used.
    if (number < 1 || number > list.EntryCount())
        throw std::runtime_error("no game " + args[1] + " in " + args[0] + " (it holds " +
                                 std::to_string(list.EntryCount()) + ")");
    if (!list.IsLiveEntry(number - 1)) throw std::runtime_error("game " + args[1] + " of " + args[0] + " is deleted");
    // Fills list.Header() with that entry's tags, which the next line reads.
    list.LoadRowTags(number - 1);
    std::cout << TagSection(list.Header(), StartFen(list.Header()));
    return 0;
}

const cli::CommandRegistration indexCommand("index", {"index FILE [--offsets]", "count the games of a PGN file; --offsets lists GameID StartOffset EndOffset", RunIndex});
const cli::CommandRegistration tagsCommand("tags", {"tags FILE N", "print the tag section of game N (from 1) as it is written back", RunTags});

}  // namespace
