// Commands over positions: perft and the FEN diagram.
#include <iostream>

#include "cli/command_table.h"
#include "rules/diagram.h"
#include "rules/fen.h"
#include "rules/perft.h"
#include "rules/position.h"
#include "search/engine_perft.h"

namespace {

// The board, the zug and the full-move number as FENToPosition fills them; the number starts at 1
// for a FEN without one and is kept because the fen command writes it back.
struct ReadPosition {
    TSchachbrett board = EmptyBoard;
    TZug zug;
    std::int16_t moveNumber = 1;
};

// Any FEN that FENToPosition rejects ends the command with one line quoting the text, before any
// counting or printing.
ReadPosition readFen(const std::string& fen) {
    ReadPosition position;
    if (!FENToPosition(fen, position.board, position.zug, nullptr, position.moveNumber))
        throw std::runtime_error("not a readable FEN: \"" + fen + "\"");
    return position;
}

int runPerft(const cli::Args& given) {
    // --engine counts with the search component's own generator instead of the rules'.
    const bool engine = !given.empty() && given[0] == "--engine";
    // Drops a leading --engine so both forms go through the same checks: "perft --engine FEN 3"
    // leaves {FEN, "3"}.
    const cli::Args args(given.begin() + (engine ? 1 : 0), given.end());
    if (args.size() != 2) throw cli::UsageError("perft takes a FEN and a depth");
    const long long depth = cli::parseNumber(args[1], "DEPTH");
    // The range is checked on the long long, so the cast to int below cannot overflow.
    if (depth < 0 || depth > 20) throw cli::UsageError("DEPTH must lie between 0 and 20");
    const ReadPosition position = readFen(args[0]);
    const int plies = static_cast<int>(depth);
    // Both generators get the same board, zug and plies, so their counts for one input can be
    // compared directly.
    std::cout << (engine ? search::EnginePerft(position.board, position.zug, plies)
                         : Perft(position.board, position.zug, nullptr, plies))
              << '\n';
    return 0;
}

int runFen(const cli::Args& args) {
    if (args.size() != 1) throw cli::UsageError("fen takes one FEN");
    const ReadPosition position = readFen(args[0]);
    // The diagram is CR LF text for files and the clipboard; a terminal wants plain lines.
    std::string diagram = BoardToText(position.board, true);
    // Removes every CR, leaving LF-only lines.
    std::erase(diagram, '\r');
    // The FEN is written back after the diagram, which shows how the read position reads when
    // written out again.
    std::cout << diagram << '\n' << PositionToFEN(position.board, position.zug, position.moveNumber) << '\n';
    return 0;
}

const cli::CommandRegistration perft("perft", {"perft [--engine] FEN DEPTH", "count the leaf nodes of the legal move tree (--engine: with the search component's generator)", runPerft});
const cli::CommandRegistration fen("fen", {"fen FEN", "print the position as a diagram and the FEN written back", runFen});

}  // namespace
