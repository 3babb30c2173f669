// Commands over the games of a PGN file: reading check, normalised rewrite, main lines,
// the commands in the main line's comments.
#include <iostream>

#include "cli/command_table.h"
#include "cli/game_file.h"
#include "notation/commands/comment_commands.h"
#include "notation/game/notation.h"
#include "positions/build/main_line_replay.h"
#include "positions/query/tree_move.h"
#include "rules/en_passant.h"
#include "rules/fen.h"
#include "rules/squares.h"
#include "store/text/line_ends.h"

namespace {

// Returns the only argument; any other count is a usage error that names the command. The moves
// command calls it only after ruling out the "--positions" form, which has two arguments.
const std::string& fileArgument(const cli::Args& args, const char* command) {
    if (args.size() != 1) throw cli::UsageError(std::string(command) + " takes one PGN file");
    return args[0];
}

// Reads the whole file, counting games, failed reads and main-line plies. The plies of a game that
// failed are counted too. The exit status is 1 as soon as any game failed.
int runCheck(const cli::Args& args) {
    const std::string& fileName = fileArgument(args, "check");
    TNotation notation;
    notation.LayoutOnLoad = false;  // only the tree is looked at
    // The FEN tag is kept so that a game's start position is known; the other tags are not needed
    // for checking.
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
    // A game that fails is reported on the standard error but still written, so the output keeps
    // every game in its order.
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
    // The Result tag fills the third column; the FEN tag gives the start position.
    notation.OnlyTags = {"[FEN ", "[RESULT "};
    std::string out, fen;
    cli::ForEachGame(fileName, notation, [&](std::int64_t number, int) {
        // Passed to MoveSan only while FischerInfo is active; otherwise null.
        const TFischerInfo* info = notation.FischerInfo.Active ? &notation.FischerInfo : nullptr;
        positions::ReplayMainLine(notation, [&](std::uint16_t ply, const TSchachbrett& board, const TZug& state,
                                                positions::TMoveCode move, positions::TPositionKey) {
            TZug shown = state;
            shown.EnPassantSquare = CapturableEnPassantSquare(board, state);
            PositionToFEN(board, shown, 1, nullptr, fen);
            // Cuts at the last space but one, which drops the last two fields. For example, "… w
            // KQkq - 0 1" keeps "… w KQkq -". This needs the six-field form that PositionToFEN
            // writes.
            fen.resize(fen.rfind(' ', fen.rfind(' ') - 1));
            out += std::to_string(number) + '\t' + std::to_string(ply) + '\t' + notation.Header.Result + '\t' + fen + '\t' +
                   (move == positions::NoMove ? std::string() : positions::MoveSan(board, state, move, info)) + '\n';
        });
        // Checked after each game, so the lines of one game are written together, in pieces of a
        // little over 64 KiB; what is left goes out after the last game.
        if (out.size() > (1 << 16)) std::cout << out, out.clear();
    });
    std::cout << out;
    return 0;
}

int runMoves(const cli::Args& args) {
    // "--positions" is recognised only as the second of exactly two arguments.
    if (args.size() == 2 && args[1] == "--positions") return runMovePositions(args[0]);
    const std::string& fileName = fileArgument(args, "moves");
    TNotation notation;
    notation.LayoutOnLoad = false;
    notation.OnlyTags = {"[FEN "};
    std::string line;
    cli::ForEachGame(fileName, notation, [&](std::int64_t number, int result) {
        if (result != 0) std::cerr << "game " << number << ": " << notation.ReadErrorText() << '\n';
        line.clear();
        // A game without a main line still prints an empty line, so each game read gives exactly
        // one output line, in game order.
        if (notation.RootLine != nullptr)
            for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next) {
                if (!line.empty()) line += ' ';
                line += MoveCoordinates(node->Zug);
            }
        std::cout << line << '\n';
    });
    return 0;
}

// "+0.31/20", "-1.05", "#-3": White's view, ASCII for scripts.
std::string EvaluationText(const TEvaluation& evaluation) {
    std::string text;
    if (evaluation.Mate) {
        text = "#" + std::to_string(evaluation.Value);
    } else {
        const std::string command = EvaluationCommand(evaluation);  // "[%eval -1.05]"
        text = command.substr(7, command.find_first_of(",]") - 7);
        if (evaluation.Value >= 0) text.insert(0, "+");
    }
    return evaluation.Depth >= 0 ? text + "/" + std::to_string(evaluation.Depth) : text;
}

// One line for a move whose comment holds commands: what they say, in their order.
std::string CommandsLine(std::string_view comment) {
    // Each command adds two spaces and its reading to the line, so a comment with commands always
    // yields a line that starts with spaces.
    std::string line;
    for (const TCommentCommand& command : SplitComment(comment).Commands) {
        std::string said;
        if (command.Name == "clk" || command.Name == "emt") {
            if (const auto time = ReadClockTime(command.Args)) said = command.Name + " " + ClockTimeText(*time);
        } else if (command.Name == "eval") {
            if (const auto evaluation = ReadEvaluation(command.Args)) said = "eval " + EvaluationText(*evaluation);
        } else if (command.Name == "csl") {
            for (const TMarkedSquare& square : ReadMarkedSquares(command.Args))
                said += (said.empty() ? "squares " : ",") + std::string(1, char(square.Colour)) + SquareName(square.Square);
        } else if (command.Name == "cal") {
            for (const TArrow& arrow : ReadArrows(command.Args))
                said += (said.empty() ? "arrows " : ",") + std::string(1, char(arrow.Colour)) + SquareName(arrow.From) +
                        SquareName(arrow.To);
        }
        if (said.empty()) said = command.Text;  // unknown or unreadable: as it stands
        line += "  " + said;
    }
    return line;
}

int runComments(const cli::Args& args) {
    const std::string& fileName = fileArgument(args, "comments");
    TNotation notation;
    notation.LayoutOnLoad = false;
    cli::ForEachGame(fileName, notation, [&](std::int64_t number, int result) {
        if (result != 0) std::cerr << "game " << number << ": " << notation.ReadErrorText() << '\n';
        std::cout << "game " << number << '\n';
        // The game comment is shown only when it holds a command ("[%"), on a line headed "start".
        if (!notation.GameComment.empty() && notation.GameComment.find("[%") != std::string::npos)
            std::cout << "start" << CommandsLine(notation.GameComment) << '\n';
        if (notation.RootLine == nullptr) return;
        // Counts plies from 0 for White's first move. For example, StartMoveNumber 5 with Black to
        // move gives 2·4+1 = 9, printed as "5... ".
        std::int32_t ply = 2 * (notation.StartMoveNumber - 1) + (notation.StartZug.SideToMove == Black ? 1 : 0);
        for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next, ++ply) {
            // Skipped moves still advance the ply, because "continue" runs the loop's increment.
            if (node->Comment.find("[%") == std::string::npos) continue;
            std::cout << ply / 2 + 1 << (ply % 2 == 0 ? ". " : "... ") << MoveCoordinates(node->Zug)
                      << CommandsLine(node->Comment) << '\n';
        }
    });
    return 0;
}

// Each registration ties a command name to its usage line, its description and the function that
// runs it.
const cli::CommandRegistration check("check", {"check FILE", "read every game of a file and report those that fail", runCheck});
const cli::CommandRegistration pgn("pgn", {"pgn FILE", "write every game of a PGN file back in normalised form", runPgn});
const cli::CommandRegistration comments("comments", {"comments FILE",
    "print the clock times, evaluations, marked squares and arrows of each main-line move's comment", runComments});
const cli::CommandRegistration moves("moves", {"moves FILE [--positions]",
    "print the main line of every game in coordinates; --positions: every position of it, one a line (game, ply, "
    "Result, FEN without the clocks, the move played from it in SAN)", runMoves});

}  // namespace
