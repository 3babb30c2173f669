// Commands over the games of a PGN file: reading check, normalised rewrite, main lines.
#include <iostream>

#include "cli/command_table.h"
#include "cli/game_file.h"
#include "notation/game/notation.h"
#include "positions/build/main_line_replay.h"
#include "positions/query/tree_move.h"
#include "rules/en_passant.h"
#include "rules/fen.h"
#include "store/text/line_ends.h"

namespace {

const std::string& fileArgument(const cli::Args& args, const char* command) {
    if (args.size() != 1) throw cli::UsageError(std::string(command) + " takes one PGN file");
    return args[0];
}

int runCheck(const cli::Args& args) {
    const std::string& fileName = fileArgument(args, "check");
    TNotation notation;
    notation.LayoutOnLoad = false;  // only the tree is looked at
    notation.OnlyTags = {"[FEN "};
    std::int64_t games = 0, errors = 0, plies = 0;
    cli::ForEachGame(fileName, notation, [&](std::int64_t number, int result) {
        ++games;
        plies += notation.MainLineLength();
        if (result == 0) return;
        ++errors;
        std::cout << "game " << number << ": " << notation.ReadErrorText() << '\n';
    });
    std::cout << "games: " << games << ", errors: " << errors << ", plies: " << plies << '\n';
    return errors == 0 ? 0 : 1;
}

int runPgn(const cli::Args& args) {
    const std::string& fileName = fileArgument(args, "pgn");
    TNotation notation;
    notation.LayoutOnLoad = false;  // GetPGN lays the game out for export itself
    bool first = true;
    cli::ForEachGame(fileName, notation, [&](std::int64_t number, int result) {
        if (result != 0) std::cerr << "game " << number << ": " << notation.ReadErrorText() << '\n';
        // Games apart by an empty line, in the line ends of the system.
        if (!first) std::cout << LF;
        first = false;
        std::cout << notation.GetPGN(LF);
    });
    return 0;
}

// Every position of every main line, one a line: game number, ply, Result, the FEN's first
// four fields (an en-passant square only where a pawn can take there) and the move played
// from it in SAN ("" after the last). A plain account for checking the position index.
int runMovePositions(const std::string& fileName) {
    TNotation notation;
    notation.LayoutOnLoad = false;
    notation.OnlyTags = {"[FEN ", "[RESULT "};
    std::string out, fen;
    cli::ForEachGame(fileName, notation, [&](std::int64_t number, int) {
        const TFischerInfo* info = notation.FischerInfo.Active ? &notation.FischerInfo : nullptr;
        positions::ReplayMainLine(notation, [&](std::uint16_t ply, const TSchachbrett& board, const TZug& state,
                                                positions::TMoveCode move, positions::TPositionKey) {
            TZug shown = state;
            shown.EnPassantSquare = CapturableEnPassantSquare(board, state);
            PositionToFEN(board, shown, 1, nullptr, fen);
            fen.resize(fen.rfind(' ', fen.rfind(' ') - 1));
            out += std::to_string(number) + '\t' + std::to_string(ply) + '\t' + notation.Header.Result + '\t' + fen + '\t' +
                   (move == positions::NoMove ? std::string() : positions::MoveSan(board, state, move, info)) + '\n';
        });
        if (out.size() > (1 << 16)) std::cout << out, out.clear();
    });
    std::cout << out;
    return 0;
}

int runMoves(const cli::Args& args) {
    if (args.size() == 2 && args[1] == "--positions") return runMovePositions(args[0]);
    const std::string& fileName = fileArgument(args, "moves");
    TNotation notation;
    notation.LayoutOnLoad = false;
    notation.OnlyTags = {"[FEN "};
    std::string line;
    cli::ForEachGame(fileName, notation, [&](std::int64_t number, int result) {
        if (result != 0) std::cerr << "game " << number << ": " << notation.ReadErrorText() << '\n';
        line.clear();
        if (notation.RootLine != nullptr)
            for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next) {
                if (!line.empty()) line += ' ';
                line += MoveCoordinates(node->Zug);
            }
        std::cout << line << '\n';
    });
    return 0;
}

const cli::CommandRegistration check("check", {"check FILE", "read every game of a file and report those that fail", runCheck});
const cli::CommandRegistration pgn("pgn", {"pgn FILE", "write every game of a PGN file back in normalised form", runPgn});
const cli::CommandRegistration moves("moves", {"moves FILE [--positions]",
    "print the main line of every game in coordinates; --positions: every position of it, one a line (game, ply, "
    "Result, FEN without the clocks, the move played from it in SAN)", runMoves});

}  // namespace
