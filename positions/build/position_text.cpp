/*
 * Builds a position from a FEN and move text by wrapping them in a small PGN game, reading that
 * game, and taking the board after the last move of its main line.
 */
#include "positions/build/position_text.h"

#include <sstream>

#include "notation/game/notation.h"
#include "rules/fen.h"

namespace positions {

std::variant<TBoardPosition, std::string> PositionFromText(const std::string& fen, const std::string& moves) {
    TNotation game;
    game.LayoutOnLoad = false;
    TBoardPosition position;
    if (!fen.empty()) {
        std::int16_t moveNumber = 1;
        // Any of these characters would end the FEN tag that the text is placed into below.
        if (fen.find_first_of("\"]\r\n") != std::string::npos ||
            !FENToPosition(fen, position.board, position.state, nullptr, moveNumber))
            return std::string("the FEN \"" + fen + "\" cannot be read");
    }
    std::string text = fen.empty() ? std::string() : "[FEN \"" + fen + "\"]\n";
    text += "[Result \"*\"]\n\n" + moves + " *\n";
    std::istringstream tokens(moves);
    std::string token;
    int plies = 0;
    // Every token holding any character other than digits and dots counts as a ply, so "1. e4 e5
    // 2. Nf3" gives 3.
    while (tokens >> token)
        if (token.find_first_not_of("0123456789.") != std::string::npos) ++plies;
    // Comparing the main line's length with the ply count also rejects text that reads without an
    // error yet does not yield exactly the moves given.
    if (game.LoadGame(text) != 0 || game.MainLineLength() != plies)
        return "the moves \"" + moves + "\" cannot be played" +
               (game.ReadErrorDetail.empty() ? std::string() : ": " + game.ReadErrorDetail);
    // The shuffled-start check runs only when no moves are given.
    if (plies == 0) game.CheckShuffledStart();
    game.GoToMainLineEnd();
    position.board = game.CurrentBoard;
    position.state = game.CurrentZug;
    position.fischer = game.FischerInfo;
    return position;
}

}  // namespace positions
