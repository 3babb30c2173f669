// Games that files hold twice: the groups, or the files' games with one of each group.
#include <iostream>

#include "classify/duplicates/duplicate_search.h"
#include "cli/command_table.h"
#include "cli/file_tool_output.h"
#include "cli/game_file.h"

namespace {

// Any kind other than Same prints as "shorter".
const char* KindWord(TDuplicateKind kind) { return kind == TDuplicateKind::Same ? "same" : "shorter"; }

// Prints one line per group: the kind, then FILE:N for each game, with N the 1-based entry. The
// buffer is written out whenever it passes 1 << 16 = 65536 bytes.
void PrintGroups(const TDuplicateSearch& search) {
    std::string out;
    for (const TDuplicateGroup& group : search.groups) {
        out += KindWord(group.kind);
        out += ':';
        for (const std::size_t game : group.games) {
            const TGameRef& ref = search.games[game];
            out += ' ' + search.files[ref.file] + ':' + std::to_string(ref.entry + 1);
        }
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
}

// Each kept game's text as it stands in its file, in file order.
void WriteKeptGames(const TDuplicateSearch& search) {
    // kept is indexed like search.games, which the merge below takes as ordered by file and then
    // entry. The cursor game only moves forward as the entries arrive. With search games at file
    // 0, entries 2 and 5, entry 3 moves the cursor past 2 to 5; there is no match, so entry 3 is
    // printed.
    const std::vector<bool> kept = search.KeptGames();
    std::size_t game = 0;
    bool first = true;
    for (std::size_t file = 0; file < search.files.size(); ++file) {
        TGameList list;
        cli::ForEachGameText(list, search.files[file], [&](std::int64_t entry, std::string_view text, cli::TEntryText state) {
            // Deleted entries are never written.
            if (state == cli::TEntryText::Deleted) return;
            while (game < search.games.size() &&
                   (search.games[game].file < file || (search.games[game].file == file && search.games[game].entry < entry)))
                ++game;
            // Only a game found in the search and not kept is dropped; an entry absent from
            // search.games is printed as it stands.
            const bool copy = game < search.games.size() && search.games[game].file == file &&
                              search.games[game].entry == entry && !kept[game];
            if (copy) return;
            // Games are separated by one blank line, with none before the first.
            if (!first) std::cout << '\n';
            first = false;
            std::cout << text << '\n';
        });
    }
}

int RunDuplicates(const cli::Args& args) {
    std::vector<std::string> files;
    bool pgn = false;
    for (const std::string& arg : args) {
        if (arg == "--pgn") pgn = true;
        else if (arg.starts_with("--")) throw cli::UsageError("unknown option " + arg);
        else files.push_back(arg);
    }
    if (files.empty()) throw cli::UsageError("duplicates takes at least one PGN file");
    const TDuplicateSearch search = FindDuplicateGames(files, cli::TerminalProgress("duplicates"));
    if (!search.error.empty()) throw std::runtime_error(search.error);
    std::size_t copies = 0;
    // Each group keeps one game, so a group of 3 adds 2 copies.
    for (const TDuplicateGroup& group : search.groups) copies += group.games.size() - 1;
    // With --pgn, stdout carries only game text, so the summary goes to stderr.
    std::ostream& summary = pgn ? std::cerr : std::cout;
    if (pgn) WriteKeptGames(search);
    else PrintGroups(search);
    summary << "games: " << search.games.size() << ", groups: " << search.groups.size() << ", copies: " << copies
            << ", unreadable: " << search.unreadable << '\n';
    return 0;
}

const cli::CommandRegistration duplicates(
    "duplicates", {"duplicates FILE... [--pgn]",
                   "list the groups of games that are one game (the same main line and players, or a shorter copy "
                   "with the same players and date) as FILE:ROW, the game to keep first; --pgn writes the games with "
                   "one of each group",
                   RunDuplicates});

}  // namespace
