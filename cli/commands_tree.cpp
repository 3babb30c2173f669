// The opening tree: every move played from a position in a file, with its games, results,
// average Elo and average year, from the file's position index.
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/command_table.h"
#include "cli/position_index_file.h"
#include "positions/query/tree_move.h"

namespace {

struct TTreeRequest {
    std::string file, fen, moves;
};

TTreeRequest ParseTreeArguments(const cli::Args& args) {
    // The file must come first: "tree --fen X FILE" is rejected here, before any option is looked
    // at.
    if (args.empty() || args[0].starts_with("--")) throw cli::UsageError("tree takes a FILE first");
    TTreeRequest request{args[0], {}, {}};
    bool fenGiven = false, movesGiven = false;
    // Options come in name-value pairs, hence the step of 2; each name may appear once and must be
    // followed by a value, so {F, "--moves", "e4 e5"} sets moves to "e4 e5".
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const bool fen = args[i] == "--fen", moves = args[i] == "--moves";
        if (!fen && !moves) throw cli::UsageError("unknown option \"" + args[i] + "\"");
        if (fen ? fenGiven : movesGiven) throw cli::UsageError(args[i] + " is given twice");
        if (i + 1 == args.size()) throw cli::UsageError(args[i] + " needs a value");
        (fen ? request.fen : request.moves) = args[i + 1];
        (fen ? fenGiven : movesGiven) = true;
    }
    return request;
}

std::string Average(std::uint64_t sum, std::uint64_t count) {
    // Rounds to the nearest whole number by adding half the count before the integer division: sum
    // 4001 over 2 gives (4001+1)/2 = 2001; a count of 0 prints "-".
    return count == 0 ? "-" : std::to_string((sum + count / 2) / count);
}

int RunTree(const cli::Args& args) {
    const TTreeRequest request = ParseTreeArguments(args);
    const positions::TBoardPosition position = cli::PositionArgument(request.fen, request.moves);
    const auto indexed = cli::OpenPositionIndex(request.file);
    std::string out = "move\tgames\twhite\tdraws\tblack\telo\tyear\n";
    // The rows are looked up by the position's key, which several positions may share, so each
    // row's move is checked against this board below.
    for (const positions::TTreeRow& row : indexed->Index().Tree(positions::PositionKey(position.board, position.state))) {
        const std::string san = positions::MoveSan(position.board, position.state, row.move, position.Info());
        if (san.empty()) continue;  // a move of another position that shares the key
        const positions::TMoveTotals& t = row.totals;
        // The Elo average pools both players' sums and counts; the white count is widened to 64
        // bits before the two counts are added.
        out += san + '\t' + std::to_string(t.games) + '\t' + std::to_string(t.whiteWins) + '\t' +
               std::to_string(t.draws) + '\t' + std::to_string(t.blackWins) + '\t' +
               Average(t.whiteEloSum + t.blackEloSum, std::uint64_t(t.whiteEloCount) + t.blackEloCount) + '\t' +
               Average(t.yearSum, t.yearCount) + '\n';
    }
    // The whole table is built in one string and written in one call.
    std::cout << out;
    return 0;
}

const cli::CommandRegistration tree("tree", {"tree FILE [--fen FEN] [--moves \"e4 e5 Nf3\"]",
    "the moves played from a position (the start, a FEN, moves from either) in the file's games: move, games, "
    "White wins, draws, Black wins, average Elo, average year; from the file's position index, cached",
    RunTree});

}  // namespace
