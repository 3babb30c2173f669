#pragma once
// Small helpers shared by the notation tests.

#include <string>
#include <string_view>

#include "notation/game/notation.h"

// The moves of a line in coordinates, separated by blanks.
inline std::string LineCoordinates(PBaum node) {
    std::string text;
    for (; node != nullptr; node = node->Next) text += (text.empty() ? "" : " ") + MoveCoordinates(node->Zug);
    return text;
}

inline std::string MainLine(const TNotation& notation) {
    return notation.RootLine ? LineCoordinates(notation.RootLine->First) : std::string();
}

// A game starting from fen with the given movetext.
inline std::string GameFromFen(std::string_view fen, std::string_view movetext) {
    return "[Event \"t\"]\n[FEN \"" + std::string(fen) + "\"]\n[SetUp \"1\"]\n\n" + std::string(movetext) + "\n";
}

// The movetext lines of a PGN text: everything after the first empty line.
inline std::string MovetextOf(const std::string& pgn) {
    const std::size_t blank = pgn.find("\r\n\r\n");
    return blank == std::string::npos ? std::string() : pgn.substr(blank + 4);
}

// The SAN text of the n-th (0-based) main-line move as the current build shows it.
inline std::string ShownMove(const TNotation& notation, int n) {
    PBaum node = notation.RootLine->First;
    while (n-- > 0) node = node->Next;
    return notation.NotationText.substr(node->LayoutStart - 1, node->LayoutLength);
}
