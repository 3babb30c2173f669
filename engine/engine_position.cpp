/*
 * Reads a FEN into an engine position. The position is marked Chess960 when the FEN reader says so
 * or when the castling field names rook files, and the move number is kept at least 1. The
 * caller's position changes only when the reading succeeds.
 */
#include "engine/engine_position.h"

#include <cctype>

#include "rules/fen.h"
#include "rules/position.h"

namespace {

// Castling rights written as rook files ("HAha") say the position is of a Chess960 game.
bool namesRookFiles(const std::string& fen) {
    std::size_t start = fen.find(' ');
    // The castling field is the third space-separated field; without it the result is false.
    if (start != std::string::npos) start = fen.find(' ', start + 1);
    if (start == std::string::npos) return false;
    // For a last field, end is npos and the loop stops at the text's end.
    const std::size_t end = fen.find(' ', start + 1);
    for (std::size_t i = start + 1; i < fen.size() && i < end; ++i) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(fen[i])));
        // Any file letter counts; "KQkq" and "-" hold none, while "HAha" does.
        if (letter >= 'a' && letter <= 'h') return true;
    }
    return false;
}

}  // namespace

bool EnginePositionFromFen(const std::string& fen, TEnginePosition& position) {
    TEnginePosition read;
    read.Board = EmptyBoard;
    std::int16_t moveNumber = 1;
    if (!FENToPosition(fen, read.Board, read.Zug, &read.Fischer, moveNumber)) return false;
    read.Fischer.Active = read.Fischer.Active || namesRookFiles(fen);
    read.MoveNumber = moveNumber < 1 ? 1 : moveNumber;
    // Assigned only after a successful read, so a failure leaves position as it was.
    position = read;
    return true;
}
