// Commands of the built-in engine: a search with its status lines, and the mate test.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/command_table.h"
#include "rules/fen.h"
#include "rules/position.h"
#include "rules/squares.h"
#include "search/minimax.h"

namespace {

// The move number FENToPosition reads is dropped here, since neither command prints a FEN.
struct ReadPosition {
    TSchachbrett board = EmptyBoard;
    TZug zug;
};

ReadPosition readFen(const std::string& fen) {
    ReadPosition position;
    std::int16_t moveNumber = 1;
    if (!FENToPosition(fen, position.board, position.zug, nullptr, moveNumber))
        throw std::runtime_error("not a readable FEN: \"" + fen + "\"");
    return position;
}

std::string moveText(const TZug& zug) {
    std::string text = SquareName(zug.FromSquare) + "-" + SquareName(zug.ToSquare);
    // The piece's absolute value modulo 7 indexes the string, so its sign is ignored: a
    // PromotionPiece of -5 or 5 gives "=Q", and 0 adds nothing.
    if (zug.PromotionPiece != 0) text += "=" + std::string(1, " PRBNQK"[std::abs(zug.PromotionPiece) % 7]);
    return text;
}

int runSearch(const cli::Args& args) {
    cli::Args positional;
    bool english = false;
    // --english may stand anywhere; every other argument is positional, in order.
    for (const std::string& arg : args) {
        if (arg == "--english")
            english = true;
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2) throw cli::UsageError("search takes a FEN and a depth");
    const long long depth = cli::parseNumber(positional[1], "DEPTH");
    // Checked on the long long before the cast to int, with 1 as the smallest depth.
    if (depth < 1 || depth > 30) throw cli::UsageError("DEPTH must lie between 1 and 30");
    const ReadPosition position = readFen(positional[0]);

    search::TMiniMax engine;
    engine.English = english;
    // Each status line is flushed at once, so it appears while the search is still running, even
    // when output is piped.
    engine.OnTrace = [](search::TMiniMax&, const std::string& text) { std::cout << text << '\n' << std::flush; };
    bool reported = false;
    // A FromSquare of 0 marks the absence of a move and prints "none"; reported records that this
    // callback printed the move and status lines.
    engine.OnStop = [&](search::TMiniMax&, TZug* zug, std::uint8_t status) {
        reported = true;
        std::cout << "move: " << (zug->FromSquare == 0 ? "none" : moveText(*zug))
                  << "\nstatus: " << int(status) << '\n';
    };
    engine.Search(position.board, position.zug, static_cast<int>(depth));
    // When Search returns without calling OnStop, the status comes from the engine, so the output
    // always has a move line and a status line.
    if (!reported) std::cout << "move: none\nstatus: " << int(engine.Status()) << '\n';
    char value[32];
    // Formats the value with exactly two decimals, whatever cout's formatting state is.
    std::snprintf(value, sizeof value, "%.2f", engine.LastValue());
    std::cout << "value: " << value << "\nnodes: " << engine.Nodes() << '\n';
    return 0;
}

int runMate(const cli::Args& args) {
    if (args.size() != 1) throw cli::UsageError("mate takes one FEN");
    const ReadPosition position = readFen(args[0]);
    search::TMiniMax engine;
    // IsMate is asked of a fresh engine without any search, so it costs no depth argument.
    std::cout << (engine.IsMate(position.board, position.zug) ? "yes" : "no") << '\n';
    return 0;
}

const cli::CommandRegistration search("search", {"search FEN DEPTH [--english]",
                                                 "search with the built-in engine, printing its status lines, "
                                                 "the move, the status code and the value",
                                                 runSearch});
const cli::CommandRegistration mate("mate", {"mate FEN", "whether the side to move is checkmated (yes/no)", runMate});

}  // namespace
